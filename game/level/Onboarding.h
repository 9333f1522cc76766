#pragma once
// Teaching on the job. Level 1 shows a pointing hand that taps at the chain ("tap to aim and
// fire") until the first shot, then one on the cannon for the swap. Each new kind of ball
// (ice, hidden, black, ghost, timed bomb, the special balls) gets a small card the first time
// one is on the board. Each hint and card is stored as seen once shown and never comes again.
// These come on top of the level guides.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class Onboarding : public engine::Component {
public:
    /// The kinds of ball a card explains, by the name their card is stored under.
    struct Card {
        const char* key;
        const char* title;
        const char* text;
    };
    static const Card* CardFor(const std::string& key);

    int level = 0;
    /// Seconds a card stays up unless tapped away.
    static constexpr float CARD_TIME = 4.0f;

    /// The hint or card on screen: "first-shot", "swap", a card key, or empty.
    const std::string& showing() const { return showing_; }

    void Start() override;
    void Update() override;

private:
    void ShowHand(const std::string& hint, const char* caption);
    void ShowCard(const Card& card);
    void Hide();
    void Scan();
    engine::Ref<engine::GameObject> canvas_, panel_, hand_;
    std::string showing_;
    std::deque<const Card*> queue_;
    float shownFor_ = 0;
    int frame_ = 0;
};
