#pragma once
// The base of every scene controller: counts the scene's entries, makes sure the persistent
// service object exists, flushes the preference store and starts the scene's music.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "services/audio/Music.h"

class BaseController : public engine::Component {
public:
    /// The fields are scene data and are needed when the controller wakes, so they come in here.
    BaseController(std::string sceneName, Music::Type music, engine::Template donotDestroyOnLoad = {});

    engine::Template donotDestroyOnLoad;
    std::string sceneName;
    Music::Type music = Music::Type::None;
    int numofEnterScene = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

class HomeController : public BaseController {
public:
    using BaseController::BaseController;
};
