/*
 * Destroys the game object behind a transform pointer that may be null.
 */
#include "services/CBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void CBehaviour::DestroyIfExist(engine::Transform* t) {
    if (t) engine::Destroy(t->gameObject());
}
