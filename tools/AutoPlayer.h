#pragma once
// The auto-player: plays the running level through the same pointer input a player uses. It
// aims at the chain ball whose run of equal colour the current ball would complete, swaps the
// two waiting balls when the next one does better, fires into empty space when nothing fits.
// Dialogs it answers by pressing their buttons: the continue offer with its give-up button; the
// complete dialog gives the result (and, when asked to go on, its button back to the map). It
// reads only what a player can see (hidden balls stay hidden to it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class CompleteDialog;
class Dialog;
class Sphere;

struct AutoPlayResult {
    int level = 0;
    bool finished = false;
    bool won = false;
    int score = 0;
    int stars = 0;
    long long frames = 0;
    int shots = 0;
    double seconds = 0;
    /// Balls that fell into an end hole (not part of the JSON line).
    int fell = 0;
    /// Colour shots aimed at a chain ball that touched none (not part of the JSON line).
    int missedShots = 0;

    /// One JSON line: level, result, score, stars, frames, shots, seconds.
    std::string ToJson() const;
};

class AutoPlayer : public engine::Component {
public:
    /// Called once when the level has ended (won or lost).
    std::function<void(const AutoPlayResult&)> onFinished;
    /// After the result, press the complete dialog's button back to the map.
    bool goOnAfterLevel = false;
    /// Plays with items, boosters and the charge meter; without, it never touches them (shots
    /// that would reach an item are not taken), so a level's difficulty is measured on aim alone.
    bool useAids = true;
    /// Only watch: count shots and report the result of a level someone else plays (a replay).
    bool watchOnly = false;

    const AutoPlayResult& result() const { return result_; }
    /// The result so far: for a level still being played, its score, stars, shots and frames now.
    AutoPlayResult SoFar() const;

    void Start() override;
    void Update() override;

private:
    struct Aim {
        engine::Vector3 point;   // world point to press
        float value = -1e9f;     // higher is better
        bool match = false;      // the shot completes a group of three or more
        engine::Ref<Sphere> target;  // the chain ball it goes for, none when thrown away
    };

    void Think();
    // Items, boosters and the meter (AutoPlayerBoosters.cpp).
    /// Taps a booster or the meter when the chains need it; true when it tapped.
    bool UseAids();
    /// Replaces `a` with a shot at an item when the item's effect is worth more.
    void ConsiderItems(Aim& a, int ballType) const;
    /// Whether a shot from `from` along `dir` reaches an item within `distance`.
    bool ItemOnLine(engine::Vector3 from, engine::Vector3 dir, float distance) const;
    static int Tier(float value);
    void ThrowAway(Aim& a) const;
    bool Ready() const;
    Aim BestAim(int ballType) const;
    struct Hit {
        Sphere* ball = nullptr;
        float offset = 0;  // how far the shot's line passes from the ball's centre
    };
    /// The chain ball a shot from `from` along `dir` may touch first, or none when it misses.
    /// Pushers are left out: a shot flies on past them.
    Hit FirstHit(engine::Vector3 from, engine::Vector3 dir) const;
    /// A shot whose line passes this close to a ball's centre touches it, whatever the frame steps.
    static bool SureHit(const Hit& hit);
    /// Follows the ball in flight: a colour shot aimed at a ball that leaves without touching one
    /// marks its target as missed.
    void WatchShot();
    /// The last shot at `target` missed and the target has not moved since.
    bool MissedBefore(const Sphere& target) const;
    engine::Vector3 Predict(const Sphere& s, engine::Vector3 from) const;
    float Evaluate(const Sphere& hit, int ballType, bool& match) const;
    void Press(engine::Vector3 world);
    void PressScreen(engine::Vector2 at);
    void Release();
    /// True while a dialog is up (then the board is left alone).
    bool HandleDialogs();
    void PressButton(Dialog& dialog, const std::string& name);
    /// Reports the result shown by `shown`, or the flow's own figures without a dialog.
    void Finish(const CompleteDialog* shown);

    AutoPlayResult result_;
    long long startFrame_ = 0;
    int cooldown_ = 0;
    bool pressing_ = false;
    engine::Vector2 pressAt_{};
    int swapsSinceShot_ = 0;
    engine::Ref<Sphere> lastFlying_;
    struct Target {
        engine::Ref<Sphere> ball;
        engine::Vector3 at;
    };
    Target aimedAt_;           // the ball the last aimed shot went for
    Target shotTarget_;        // the target of the ball in flight
    bool shotTouched_ = true;  // the ball in flight has touched something (or is not watched)
    std::vector<Target> missed_;
    bool done_ = false;
    bool leaving_ = false;
    long long lastAidFrame_ = -100000;
};
