/*
 * Shows the time left of an action's cool-down, or the finished text. ShowClockText asks the
 * settings store once; Countdown then works from remainingTime alone, one second per wait, until
 * ClockComplete shows the final text and raises the event.
 */
#include "services/ClockText.h"

#include <cmath>
#include <cstdio>

#include "services/CExtension.h"
#include "services/CUtilsPrefs.h"

std::string ClockText::FormatClock(int seconds) {
    char buf[48];
    // 3725 seconds give 1, 62 % 60 = 2 and 5, so "01:02:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

void ClockText::Start() { ShowClockText(); }

void ClockText::ShowClockText() {
    StopAllRoutines();
    if (!CUtils::IsActionAvailable(action, duration, availableFirstTime)) {
        // The availability test must come first, as it starts the clock of an action never timed.
        // With duration 60 and 12.7 s elapsed, 48 remain.
        remainingTime = duration - static_cast<int>(std::trunc(CUtils::GetActionDeltaTime(action)));
        StartRoutine(Countdown());
    } else {
        ClockComplete();
    }
}

engine::Routine ClockText::Countdown() {
    while (remainingTime >= 1) {
        UpdateText();
        co_await engine::Wait(1);
        remainingTime -= 1;
    }
    ClockComplete();
}

void ClockText::UpdateText() { Show(FormatClock(remainingTime)); }

void ClockText::ClockComplete() {
    Show(contentWhenComplete);
    onClockComplete.Raise();
}

void ClockText::Show(const std::string& text) {
    shown_ = text;
    CExtension::SetText(gameObject(), text);
}
