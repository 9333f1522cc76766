#pragma once
#include "services/CCamera.h"

/// The interface camera: its half-extents bound bonus items and the map's scrolling.
class UICamera : public CCamera {
public:
    static inline engine::Ref<UICamera> instance;

    using CCamera::CCamera;
    void Awake() override;
};
