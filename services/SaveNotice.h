#pragma once
// Tells the player, once a run, that the disk refused to keep their progress. It sits beside the
// toast of every screen and shows its message as soon as a write is refused.
#include "engine/core/Component.h"

class SaveNotice : public engine::Component {
public:
    // One toast line; the log line says more.
    static constexpr const char* MESSAGE = "Progress cannot be saved: is the disk full?";
    static constexpr float SHOW_TIME = 4;

    void Update() override;

    /// Whether the message has been shown in this run (tests reset it).
    static inline bool told = false;
};
