#include "services/UICamera.h"

void UICamera::Awake() {
    instance = engine::Ref<UICamera>(this);
    CCamera::Awake();
}
