#pragma once
// Number text in the one form every build stores: shortest digits that read back to the same
// value, as std::to_chars writes them. Toolchains whose library lacks floating-point
// to_chars/from_chars (the web build's) use an exact portable route with the same output.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Shortest: the shorter of fixed and scientific (fixed on a tie); Fixed and Scientific force one.
enum class NumberForm { Shortest, Fixed, Scientific };

std::string FormatDouble(double v, NumberForm form = NumberForm::Shortest);
std::string FormatFloat(float v);
/// The whole of `text` as a number, as std::from_chars reads it (no spaces, no '+', no hex);
/// nullopt when any of it is not the number or it is out of range.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

/// The portable route, always built so that native tests hold it against the library's.
namespace portable {
std::string FormatDouble(double v, NumberForm form);
std::string FormatFloat(float v);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
}  // namespace portable

}  // namespace engine
