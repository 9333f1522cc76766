#pragma once
#include "game/level/SphereKinds.h"
#include "services/Event.h"

class Sphere;

namespace Quillon {

struct Utils {
    /// One of the six colours.
    static bool IsNormalBall(const Sphere& sphere);
    static bool IsNormalBall(SphereKinds::Type type) { return SphereKinds::IsColor(type); }
    /// MultiColor, Bomb, Color or Hidden, and no other kind.
    static bool IsSpecialBall(const Sphere& sphere);
    static bool IsSpecialBall(SphereKinds::Type type);

    /// Raised with the booster id after every ChangeBoosterNumber.
    static inline Event<int> onBoosterNumberChanged;
    /// A booster never stored counts as 2.
    static int GetBoosterNumber(int boosterId);
    static void SetBoosterNumber(int boosterId, int number);
    static void ChangeBoosterNumber(int boosterId, int value);

    static void IncreaseNumAttempts(int level);
    static int GetNumAttempts(int level);
    static void ShowTip(int level);
    static bool IsTipShown(int level);

    /// When the player last declined to rate, in CUtils::GetCurrentTime's unit; 0 if never.
    static void SetAskRateTime();
    static double GetAskRateTime();
};

}  // namespace Quillon
