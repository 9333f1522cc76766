#pragma once
// A holder of button click clips, filled in the scene; no behaviour of its own.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class ButtonSound : public engine::Component {
public:
    std::vector<engine::ClipPtr> audioClips;
};
