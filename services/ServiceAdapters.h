#pragma once
// On the persistent service object: starts the outside services (ads, purchases) and the
// configuration download when the run begins, and applies the download when it ends.
#include "engine/core/Component.h"

class ServiceAdapters : public engine::Component {
public:
    void Start() override;
    void Update() override;
};
