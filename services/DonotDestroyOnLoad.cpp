/*
 * Registers the first instance and makes its object tree persistent; a later copy destroys its own
 * object and returns before it can mark anything.
 */
#include "services/DonotDestroyOnLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void DonotDestroyOnLoad::Awake() {
    if (!instance) {
        instance = engine::Ref<DonotDestroyOnLoad>(this);
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    // The mark goes on the topmost ancestor, not on this object, which may be nested.
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    root->gameObject().DontDestroyOnLoad();
}
