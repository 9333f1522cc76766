#pragma once
#include "services/CCamera.h"

/// The interface camera: its half-extents bound bonus items and the map's scrolling.
class UICamera : public CCamera {
public:
    static inline engine::Ref<UICamera> instance;

    using CCamera::CCamera;
    void Awake() override;

    /// Half the width and height, in world units, of the area kept in view: the fitted extents
    /// of `instance`, or those of the main camera in a scene without one.
    static float VisibleHalfWidth();
    static float VisibleHalfHeight();
};
