#pragma once
// The names a level record may give its templates; the registry and the loader both read them.
#include <array>
#include <string_view>

namespace TemplateNames {
inline constexpr std::string_view PATH_HOLDER = "PathHolder";
inline constexpr std::array<std::string_view, 3> QUADS = {"QuadMeadow", "QuadDusk", "QuadLagoon"};
}  // namespace TemplateNames
