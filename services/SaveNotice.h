#pragma once
// Tells the player, once a run, that the disk refused to keep their progress. It sits beside the
// toast of every screen and shows its message as soon as a write is refused.
#include "engine/core/Component.h"

class SaveNotice : public engine::Component {
public:
    static constexpr const char* MESSAGE =
        "Progress cannot be saved: the disk refuses writes (it may be full). Play goes on; what was saved before is kept.";
    static constexpr float SHOW_TIME = 4;

    void Update() override;

    /// Whether the message has been shown in this run (tests reset it).
    static inline bool told = false;
};
