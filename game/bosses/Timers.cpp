/*
 * Drives timed play: a coroutine counts whole seconds down and reports the end to MainController,
 * a spawner offers pickups, and a bomb burns a fuse. The fuse starts only after the timeL delay,
 * and the bar follows it by reading the bomb's static instance each frame.
 */
#include "game/bosses/Timers.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossCommon.h"
#include "game/level/ChainServices.h"
#include "game/level/MainController.h"
#include "services/Timer.h"

using namespace BossCommon;

std::string TimerCountdown::Label(int seconds) { return "Timer:  " + std::to_string(seconds); }

void TimerCountdown::AddSeconds(int k) {
    // After the end has been reported, late seconds are dropped.
    if (!ended) timed += k;
}

void TimerCountdown::Start() {
    if (hurryUp) hurryUp->SetActive(false);
    if (timerCountdown) timerCountdown->text = Label(timed);
    StartRoutine(Countdown());
}

engine::Routine TimerCountdown::Countdown() {
    // timed is read afresh on each pass, so seconds added during a wait count: 5 left plus 10
    // shows 14 next. A starting value of 0 or less ends at once.
    while (timed > 0) {
        co_await PlayWait(1);
        timed -= 1;
        if (timerCountdown) timerCountdown->text = Label(timed);
        if (hurryUp) {
            // The hint is up for the one second that reads 10, and returns if added time makes the
            // count pass 10 again.
            hurryUp->SetActive(timed == 10);
            if (timed == 10) {
                PlaySound(Sound::Others::timer, 0.5f);
                hurryUp->transform().Translate({0, 1.0f / 60.0f, 0});
            }
        }
    }
    End();
}

void TimerCountdown::End() {
    // Set before the controller is called, so anything those calls trigger already sees the
    // countdown as over.
    ended = true;
    if (MainController* mc = MainController::instance) {
        if (_winOrLose)
            mc->OnCompletePath(100);
        else
            mc->OnComplete();
    }
    if (timerCountdown) timerCountdown->gameObject().SetActive(false);
    if (hurryUp) hurryUp->SetActive(false);
}

engine::Routine HienTimerBall::Loop() {
    for (;;) {
        co_await PlayWait(time);
        // The wait comes first, so an empty list cannot make the loop spin.
        if (point.empty()) continue;
        Spawn(*this, BallTime, point[engine::Random::Range(0, static_cast<int>(point.size()))], life);
        ++spawned;
    }
}

void UltimateIceBoom::Start() {
    // Filled before the delay, so the bar reads full until the fuse is lit.
    time = timeH;
    Timer::Schedule(*this, timeL, [this] {
        if (boss) boss->SetActive(true);
        // The fuse depends on the plane: without one, boss is shown but never goes off.
        if (plane) {
            plane->SetActive(true);
            if (explosion) explosion->SetActive(true);
            StartRoutine(Fuse());
        }
    });
}

void UltimateIceBoom::Defuse() {
    if (plane) plane->SetActive(false);
    if (explosion) explosion->SetActive(false);
}

engine::Routine UltimateIceBoom::Fuse() {
    // Burns by the frame's time, so a fuse of timeH lasts timeH seconds at any frame rate.
    while (time >= 0) {
        co_await engine::NextFrame();
        // While Playing() is false the loop keeps ticking but the fuse holds its time.
        if (Playing()) time -= engine::Time::deltaTime();
    }
    flag = false;
    if (!boss) co_return;
    const engine::Vector3 at = boss->transform().position();
    boss->SetActive(false);
    // Copies of a hidden object are hidden too: a blast put out by a ball stays out.
    const bool armed = plane && plane->activeSelf();
    // Defuse hides the plane, and that is how its effect reaches this point. The boss is hidden in
    // either case.
    if (!armed) co_return;
    blasted = true;
    for (const engine::Template* t : {&planeTemplate, &explosionTemplate})
        if (*t) Spawn(*this, *t, at, 1);
}

void TimerNo::Refresh() {
    timeBar = gameObject().GetComponent<engine::SpriteRenderer>();
    UltimateIceBoom* bomb = UltimateIceBoom::instance;
    if (!bomb) return;
    hearth = bomb->time;
    maxHearth = bomb->timeH;
    // The fuse stops just below zero, so the fill is clamped; 5 seconds left of 20 gives 0.25.
    if (timeBar && maxHearth > 0) timeBar->fillAmount = std::max(0.0f, hearth / maxHearth);
}
