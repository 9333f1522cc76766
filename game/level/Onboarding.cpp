/*
 * Teaches the player with hints laid over the board: on level 1 a moving hand for the first shot
 * and then for swapping, and a short card for a special kind of ball not met before. Update steers
 * by showing_, the key of what is on screen; only while it is empty does Scan look for new kinds
 * and queue_ give up its next card. A hint or card is stored as seen at the moment it appears.
 * ShowHand and ShowCard call Hide first, so one hint replaces another.
 */
#include "game/level/Onboarding.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/Sphere.h"
#include "game/chain/art/ChainArt.h"
#include "game/level/GameState.h"
#include "game/level/Guide.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/Widgets.h"

namespace {

using Type = SphereKinds::Type;

// CardKeyOf returns these keys, CardBall and CardBallArt pick the picture by them, and the stored
// seen flags are built from them, so a renamed key makes its card show again. The table lives as
// long as the program, so queue_ can hold plain pointers into it.
const Onboarding::Card CARDS[] = {
    {"ice", "Frozen ball", "Hit it once to crack the ice, again to free the ball."},
    {"hidden", "Hidden ball", "The ? hides its colour: a match next to it shows it."},
    {"black", "Black ball", "Matches nothing: blow it up with a bomb or clear around it."},
    {"ghost", "Ghost ball", "Your shots fly through it while it fades."},
    {"bombtime", "Timed bomb", "Clear it before its count runs out!"},
    {"bomb", "Bomb", "Bursts and takes the balls around it along."},
    {"multicolor", "Rainbow ball", "Matches any colour."},
    {"color", "Colour changer", "Turns the balls around it into one colour."},
    {"fire", "Fire ball", "Burns through every ball it touches."},
};

// The card a ball on the board calls for, if any.
const char* CardKeyOf(const Sphere& s) {
    // Ice goes before the kind: a frozen black ball calls for the ice card first, and its own card
    // can follow once the ice is gone and a later scan meets it.
    if (s.iceLayer > 0) return "ice";
    switch (s.type) {
        case Type::Hidden: return "hidden";
        case Type::Black: return "black";
        case Type::Ghost: return "ghost";
        case Type::BombTime: return "bombtime";
        case Type::Bomb: return "bomb";
        case Type::MultiColor: return "multicolor";
        case Type::Color: return "color";
        case Type::Fire: return "fire";
        default: return nullptr;
    }
}

Type CardBall(const std::string& key) {
    if (key == "hidden") return Type::Hidden;
    if (key == "black") return Type::Black;
    if (key == "ghost") return Type::Ghost;
    if (key == "bombtime") return Type::BombTime;
    if (key == "bomb") return Type::Bomb;
    if (key == "multicolor") return Type::MultiColor;
    if (key == "color") return Type::Color;
    if (key == "fire") return Type::Fire;
    // The fallback for a key without a ball of its own. The ice key does not get here, since
    // CardBallArt draws it separately.
    return Type::Sphere3;
}

bool Seen(const PersistedKey& k, const std::string& item) { return CPlayerPrefs::GetBool(k.For(item), k.BoolDefault()); }

std::shared_ptr<engine::Sprite> HandArt() {
    return engine::ArtBuilder::Get("onboarding:hand", 120, 150, [](cairo_t* cr, double w, double h) {
        // A white glove pointing up: the index finger, three curled fingers, the thumb, the cuff.
        auto shape = [&] {
            cairo_new_path(cr);
            const double f = w * 0.17;
            cairo_move_to(cr, w * 0.36, h * 0.50);
            cairo_line_to(cr, w * 0.36, h * 0.12);
            // In cairo an arc from pi to 0 runs on to a full turn, and with y pointing down that
            // goes over the top, giving a round tip. At a width of 120 the finger is 20.4 wide and
            // the tip's radius 10.2.
            cairo_arc(cr, w * 0.36 + f / 2, h * 0.12, f / 2, M_PI, 0);
            cairo_line_to(cr, w * 0.36 + f, h * 0.42);
            cairo_arc(cr, w * 0.62, h * 0.45, w * 0.08, M_PI, 0);
            cairo_arc(cr, w * 0.78, h * 0.49, w * 0.08, M_PI, 0);
            cairo_line_to(cr, w * 0.86, h * 0.78);
            cairo_curve_to(cr, w * 0.86, h * 0.9, w * 0.7, h * 0.92, w * 0.55, h * 0.92);
            cairo_line_to(cr, w * 0.42, h * 0.92);
            cairo_curve_to(cr, w * 0.3, h * 0.92, w * 0.12, h * 0.72, w * 0.1, h * 0.62);
            cairo_curve_to(cr, w * 0.08, h * 0.52, w * 0.2, h * 0.5, w * 0.36, h * 0.62);
            cairo_close_path(cr);
        };
        // The shadow is the same outline moved by 3 and 5, in black at 30 percent. cairo_fill uses
        // the path up, so the outline is built again for the glove; cairo_fill_preserve then keeps
        // it for the stroke.
        cairo_save(cr);
        cairo_translate(cr, 3, 5);
        shape();
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_restore(cr);
        shape();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.25, 0.2, 0.35);
        cairo_set_line_width(cr, w * 0.035);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
}

std::shared_ptr<engine::Sprite> CardPanelArt(float w, float h) {
    return engine::ArtBuilder::Get("onboarding:panel:" + std::to_string(int(w)) + "x" + std::to_string(int(h)), w, h,
                                   [](cairo_t* cr, double pw, double ph) {
                                       const double r = 26;
                                       cairo_new_path(cr);
                                       // Four quarter arcs, clockwise from the top right; cairo
                                       // adds the straight edges between them itself. The inset of
                                       // 3 leaves room for the outer half, 2 pixels, of the 4
                                       // pixel border.
                                       cairo_arc(cr, pw - r - 3, r + 3, r, -M_PI / 2, 0);
                                       cairo_arc(cr, pw - r - 3, ph - r - 3, r, 0, M_PI / 2);
                                       cairo_arc(cr, r + 3, ph - r - 3, r, M_PI / 2, M_PI);
                                       cairo_arc(cr, r + 3, r + 3, r, M_PI, 3 * M_PI / 2);
                                       cairo_close_path(cr);
                                       cairo_set_source_rgba(cr, 0.16, 0.07, 0.3, 0.92);
                                       cairo_fill_preserve(cr);
                                       cairo_set_source_rgba(cr, 1, 0.85, 0.45, 1);
                                       cairo_set_line_width(cr, 4);
                                       cairo_stroke(cr);
                                   });
}

std::shared_ptr<engine::Sprite> CardBallArt(const std::string& key) {
    return engine::ArtBuilder::Get("onboarding:ball:" + key, 110, 110, [key](cairo_t* cr, double w, double) {
        if (key == "ice") {
            ChainArt::DrawColorBall(cr, w, 2);
            ChainArt::DrawIceCover(cr, w, 2);
            return;
        }
        ChainArt::DrawBall(cr, w, CardBall(key), 2);
    });
}

// Canvas pixels of a world point: the onboarding canvas sits at the origin of the play camera.
engine::Vector2 CanvasPoint(engine::Vector3 world) { return {world.x * 100, world.y * 100}; }

}  // namespace

const Onboarding::Card* Onboarding::CardFor(const std::string& key) {
    for (const Card& c : CARDS)
        if (key == c.key) return &c;
    return nullptr;
}

void Onboarding::Start() {
    auto& canvas = Widgets::MakeCanvas(scene(), "Onboarding", 60);
    canvas_ = canvas.gameObject();
    if (level == 1 && !Seen(PersistedKeys::HINT_SEEN, "first-shot"))
        ShowHand("first-shot", "Tap where the ball should go: it fires at once!");
}

// hint must not refer to showing_, because Hide empties that string before hint is read. The hand
// is created at the canvas origin; Update then moves it to its place.
void Onboarding::ShowHand(const std::string& hint, const char* caption) {
    Hide();
    showing_ = hint;
    shownFor_ = 0;
    // Stored as soon as the hint appears, so one cut short by leaving the level does not return.
    CPlayerPrefs::SetBool(PersistedKeys::HINT_SEEN.For(hint), true);
    // Over the upper board, clear of the path, the cannon and the hole the hand works between.
    engine::Vector2 at{0, 2.5f};
    if (MainController* flow = MainController::instance) at = GuidePanelAt(flow->attacks, at, 4.8f, 1.3f);
    auto& panel = Widgets::Picture(*canvas_, CardPanelArt(480, 130), at.x * 100, at.y * 100);
    panel_ = panel.gameObject();
    Widgets::Label(*panel_, caption, 0, 2, 30, 440).wrap = true;
    auto& hand = Widgets::Picture(*canvas_, HandArt(), 0, 0);
    hand_ = hand.gameObject();
}

void Onboarding::ShowCard(const Card& card) {
    Hide();
    showing_ = card.key;
    shownFor_ = 0;
    CPlayerPrefs::SetBool(PersistedKeys::BALL_CARD_SEEN.For(card.key), true);
    // Read at a glance and gone by itself, where it hides the least of the chain: by default on
    // the half of the screen away from the holes, so the danger stays in sight.
    float holes = 0;
    int n = 0;
    MainController* flow = MainController::instance;
    if (flow)
        for (auto& c : flow->sphereControllers)
            if (c && !c->waypoints().empty()) holes += c->waypoints().back().y, ++n;
    // Paths without waypoints are left out of both the sum and the count; if none has any, n is 0
    // and the division is not made. Holes at heights 3 and 1 average 2, so the card defaults to
    // -4.3.
    engine::Vector2 at{0, n > 0 && holes / static_cast<float>(n) > 0 ? -4.3f : 4.0f};
    // The card is 620 x 170 canvas pixels once popped in; a hundred pixels to a world unit.
    if (flow) at = GuidePanelAt(flow->attacks, at, 6.2f, 1.7f);
    auto& panel = Widgets::Picture(*canvas_, CardPanelArt(620, 170), at.x * 100, at.y * 100);
    panel_ = panel.gameObject();
    Widgets::Picture(*panel_, CardBallArt(card.key), -230, 0, 110, 110);
    auto& title = Widgets::Label(*panel_, card.title, 60, 40, 38, 440);
    title.color = {1, 0.88f, 0.45f, 1};
    auto& text = Widgets::Label(*panel_, card.text, 60, -28, 26, 440);
    text.wrap = true;
    engine::RectTransform::Of(text.gameObject()).SetSize(440, 80);
    // The size Update's pop begins from, so the card does not flash at full size first.
    panel_->transform().SetLocalScale({0.6f, 0.6f, 1});
}

void Onboarding::Hide() {
    if (panel_) scene().Destroy(*panel_);
    if (hand_) scene().Destroy(*hand_);
    panel_.reset();
    hand_.reset();
    // An empty showing_ is what lets Update scan again and take the next card.
    showing_.clear();
}

void Onboarding::Scan() {
    // Each kind is looked up in the store once a scan, however many balls of it the chains hold.
    std::vector<const char*> met;
    for (auto& ref : MainController::instance ? MainController::instance->sphereControllers
                                              : std::vector<engine::Ref<SphereController>>{}) {
        SphereController* c = ref.get();
        for (int i = 0; c && i < c->Count(); ++i) {
            const Sphere* s = c->At(i);
            const char* key = s ? CardKeyOf(*s) : nullptr;
            // std::find compares pointers here. That works because CardKeyOf returns each key from
            // a single place, so all balls of a kind yield the same pointer.
            if (!key || std::find(met.begin(), met.end(), key) != met.end()) continue;
            met.push_back(key);
            if (Seen(PersistedKeys::BALL_CARD_SEEN, key)) continue;
            const Card* card = CardFor(key);
            bool queued = showing_ == key;
            // A queued card is not stored as seen until it is shown, so later scans have to look
            // in the queue to avoid adding it twice.
            for (const Card* q : queue_) queued = queued || q == card;
            if (card && !queued) queue_.push_back(card);
        }
    }
}

void Onboarding::Update() {
    const float dt = engine::Time::deltaTime();
    const bool dialog = DialogController::AnyDialogShowing();
    if (canvas_) canvas_->SetActive(!dialog);
    // Returning before shownFor_ grows means that a dialog or a pause does not use up the time of
    // a hint.
    if (dialog || GameState::pauseGame) return;
    shownFor_ += dt;
    MainController* flow = MainController::instance;
    // lastShootTime starts at -1 and becomes a clock time with the first shot.
    const bool shot = flow && flow->lastShootTime >= 0;
    if (showing_ == "first-shot") {
        // The hand glides from the cannon up toward the chain and taps, again and again.
        BallShooter* shooter = BallShooter::instance;
        SphereController* c = flow && !flow->sphereControllers.empty() ? flow->sphereControllers[0].get() : nullptr;
        // The front ball, a little behind the lead: the part of the chain surely on screen.
        const Sphere* target = c && c->Count() > 0 ? c->At(std::min(2, c->Count() - 1)) : nullptr;
        if (hand_ && shooter && target) {
            const engine::Vector2 from = CanvasPoint(shooter->BasePosition()) + engine::Vector2{40, -40};
            const engine::Vector2 to = CanvasPoint(target->position()) + engine::Vector2{22, -60};
            // One round takes 1.6 seconds. At 0.44 seconds t is 0.275, glide 0.5 and ease 0.75:
            // fast at first, slowing toward the ball. The glide ends at 0.88 seconds, and the hand
            // shrinks for the tap between 0.96 and 1.28.
            const float t = std::fmod(shownFor_, 1.6f) / 1.6f;
            const float glide = std::min(1.0f, t / 0.55f), ease = 1 - (1 - glide) * (1 - glide);
            engine::RectTransform::Of(*hand_).SetAnchoredPosition(from + (to - from) * ease);
            const float tap = t > 0.6f && t < 0.8f ? 0.82f : 1.0f;
            hand_->transform().SetLocalScale({tap, tap, 1});
        }
        // Without a shot this hint stays up with no time limit, and the return below holds back
        // the cards.
        if (shot) ShowHand("swap", "Tap the cannon to swap your two balls.");
        return;
    }
    if (showing_ == "swap") {
        BallShooter* shooter = BallShooter::instance;
        if (hand_ && shooter) {
            const float bob = 10 * std::sin(shownFor_ * 7);
            engine::RectTransform::Of(*hand_).SetAnchoredPosition(CanvasPoint(shooter->BasePosition()) +
                                                                  engine::Vector2{30, -70 + bob});
        }
        if ((shooter && shooter->isExchanging) || shownFor_ > 5) Hide();
        return;
    }
    if (!showing_.empty()) {
        // The card pops in from 0.6 of its size and ends at its full size.
        if (panel_ && shownFor_ - dt < 0.25f) {
            // The test above uses the time of the frame before, so the frame that passes 0.25
            // still runs and sets the full size. With steps of 0.1, the frame at 0.3 sees 0.2 and
            // gives 0.6 + 0.4 * 1.
            const float s = 0.6f + 0.4f * std::sin(std::min(1.0f, shownFor_ / 0.25f) * 1.5708f);
            panel_->transform().SetLocalScale({s, s, 1});
        }
        if (shownFor_ > CARD_TIME) Hide();
        return;
    }
    // frame_ counts only frames with nothing on screen, and the chains are walked on every
    // fifteenth of those to spare the work.
    if (++frame_ % 15 == 0) Scan();
    if (!queue_.empty()) {
        // One card at a time; the rest wait until this one is hidden. The board is not checked
        // again, so a card appears even if its ball has been cleared meanwhile.
        const Card* next = queue_.front();
        queue_.pop_front();
        ShowCard(*next);
    }
}
