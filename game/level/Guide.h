#pragma once
// A tutorial panel: shown at a level's start or by the shooter's hint, hidden by Done.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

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

struct Attacks;
/// Where a level-start panel of `width` x `height` stands on `level`'s board (its centre, world
/// units): `preferred` when it leaves the paths, their holes, the cannon and the boss uncovered,
/// else the place inside the play area of the shortest screen (9:16, between the header and
/// footer strips) that covers least of them, nearest `preferred` among equals. The cannon, the
/// boss and a hole weigh more than a stretch of path.
engine::Vector2 GuidePanelAt(const Attacks& level, engine::Vector2 preferred, float width, float height);
