/*
 * Copies the orthographic size and nothing else, and skips the frame when either camera is missing
 * or copySize is off.
 */
#include "services/CopyCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void CopyCamera::Start() { cam = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>()); }

void CopyCamera::LateUpdate() {
    if (copySize && cam && target) cam->orthographicSize = target->orthographicSize;
}
