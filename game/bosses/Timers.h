#pragma once
// Timed levels: the level countdown and the pickups that add seconds to it, and the timed ice
// bomb with its fuse bar.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine

class TimerCountdown : public engine::Component {
public:
    static inline TimerCountdown* instance = nullptr;
    engine::Ref<engine::Text> timerCountdown;
    engine::Ref<engine::GameObject> hurryUp;
    int timed = 60;
    bool _winOrLose = false;
    /// Whether the countdown has ended the level or its path.
    bool ended = false;

    /// Adds the seconds a timer pickup brings.
    void AddSeconds(int k);
    /// "Timer:  " followed by the seconds.
    static std::string Label(int seconds);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;

private:
    engine::Routine Countdown();
    void End();
};

/// Forever: every `time` seconds a `BallTime` pickup at one of `point`.
class HienTimerBall : public engine::Component {
public:
    engine::Template BallTime;
    float time = 6;
    std::vector<engine::Vector3> point;
    float life = 0;  // seconds a pickup stays (0: until taken)
    int spawned = 0;
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop();
};

class UltimateIceBoom : public engine::Component {
public:
    static inline UltimateIceBoom* instance = nullptr;
    float timeL = 3, timeH = 20, time = 20;
    engine::Ref<engine::GameObject> boss, plane, explosion;
    /// What `plane` and `explosion` are copies of: the blast made where the bomb goes off.
    engine::Template planeTemplate, explosionTemplate;
    bool flag = true;
    /// Whether the bomb went off with its blast still armed (not put out by a ball).
    bool blasted = false;

    void Awake() override {
        instance = this;
        flag = true;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;
    /// The fire put out: the shown blast and its look are hidden (the fuse burns on).
    void Defuse();

private:
    engine::Routine Fuse();
};

class TimerNo : public engine::Component {
public:
    static inline engine::Ref<engine::SpriteRenderer> timeBar;
    static inline float hearth = 0;
    float maxHearth = 1;
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
