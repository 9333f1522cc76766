#pragma once
/// The ruby pickup of a level. `flag` decides whether pickups show in a level: the map sets it
/// when a level is chosen (true for the newest level, false for a replay).
class RubyIncrease {
public:
    static inline bool flag = true;
};
