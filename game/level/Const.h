/*
 * Holds compile-time values: three durations as floats, and two parallel tables that pair each
 * word of a wave list with a sphere kind.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/level/SphereKinds.h"

struct Const {
    static constexpr float PAUSE_TIME = 5.0f;
    static constexpr float BACKWARD_TIME = 1.3f;
    static constexpr float BACKWARD_TIME_ADS = 5.0f;

    // Index-aligned: the words of a wave list and the kinds they name.
    static constexpr std::array<std::string_view, 10> ballTypeStrings{"1", "2", "3", "4", "5",
                                                                     "6", "h", "b", "g", "a"};
    // Position is the only link between the tables: "h" and Hidden both sit at index 6. An entry
    // added, removed or moved here needs the same change in ballTypeStrings.
    static constexpr std::array<SphereKinds::Type, 10> ballTypes{
        SphereKinds::Type::Sphere1, SphereKinds::Type::Sphere2, SphereKinds::Type::Sphere3,
        SphereKinds::Type::Sphere4, SphereKinds::Type::Sphere5, SphereKinds::Type::Sphere6,
        SphereKinds::Type::Hidden,  SphereKinds::Type::Black,   SphereKinds::Type::Ghost,
        SphereKinds::Type::BombTime};
};
