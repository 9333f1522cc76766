#pragma once
// Checks of command-line numbers, worded with the real range: each answers "" for a good value
// and otherwise the sentence to print. They look at the text itself, so a sign or a value too
// wide for the option's type is refused instead of wrapped.
#include <cstdint>
#include <string>

/// A whole number from `least` to `most`.
std::string WholeNumberProblem(const std::string& text, int64_t least, int64_t most);
/// A seed: a whole number from 0 to 18446744073709551615 (64 bits).
std::string SeedProblem(const std::string& text);
