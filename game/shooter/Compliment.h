#pragma once
// The praise picture after a good combo. One at a time: a request while one shows is dropped.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class Compliment : public engine::Component {
public:
    enum class Type : int { Threehit = 0, Fourhit = 1, GoodJob = 2, Great = 3, Welldone = 4, Excellent = 5, Awesome = 6 };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SpriteRenderer> sRenderer;
    /// Pictures by type; an empty entry shows nothing.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void DoTask(Type type);
    /// The animator rests in "Idle".
    bool IsAvailable2Show() const;
};
