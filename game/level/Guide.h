#pragma once
// A tutorial panel: shown at a level's start or by the shooter's hint, hidden by Done.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class Guide : public engine::Component {
public:
    enum class Type : int {
        SwitchBalls = 0,
        TipSkipBall = 1,
        TipSwitchBalls = 2,
        boss = 3,
        bossxanh = 4,
        ngaunhien = 5,
        lua = 6,
        khicau = 7,
        bang = 8,
        bossbang = 9,
        bossbien = 10,
        banhno = 11,
        bomtime = 12,
    };

    Type type = Type::SwitchBalls;
    engine::Ref<engine::GameObject> content;
    /// The panel's size in world units; Show moves a sized panel up or down to keep the chain
    /// in sight.
    float width = 0, height = 0;
    /// Seconds until Done after Show; -1 keeps the panel up until Done is called.
    float autoHideAfterTime = -1;

    void Show();
    /// Hides the panel and remembers that the player has seen it.
    void Done();

    static const char* TypeName(Type t);
    /// The preference that records that guides of `t` were seen.
    static std::string DoneKey(Type t);
};

/// The guide a level shows when it starts, if any.
std::optional<Guide::Type> GuideForLevel(int level);
