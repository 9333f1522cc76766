#pragma once
// The names a level record may give its templates; the registry and the loader both read them.
#include <array>
#include <string_view>

namespace TemplateNames {
inline constexpr std::string_view PATH_HOLDER = "PathHolder";
// One background a campaign theme.
inline constexpr std::array<std::string_view, 10> QUADS = {"QuadMeadow", "QuadDusk",    "QuadLagoon", "QuadDesert",
                                                          "QuadForest", "QuadCandy",   "QuadVolcano", "QuadGlacier",
                                                          "QuadCosmos", "QuadReef"};
}  // namespace TemplateNames
