#pragma once
// A countdown text bound to an action cool-down kept in the settings store: it counts the
// seconds left as "HH:MM:SS" and shows `contentWhenComplete` once the action is available.
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "services/Event.h"

class ClockText : public engine::Component {
public:
    std::string action;
    int duration = 0;
    std::string contentWhenComplete;
    bool availableFirstTime = false;
    Event<> onClockComplete;
    int remainingTime = 0;

    /// Tests the action and either starts counting down (replacing a running countdown) or
    /// completes at once.
    void ShowClockText();
    /// Refreshes the text with the same availability test.
    void UpdateTimeClockText() { ShowClockText(); }
    void UpdateText();
    void ClockComplete();

    /// What the clock shows now.
    const std::string& shownText() const { return shown_; }
    /// "HH:MM:SS", each at least two digits.
    static std::string FormatClock(int seconds);

    void Start() override;

private:
    engine::Routine Countdown();
    void Show(const std::string& text);
    std::string shown_;
};
