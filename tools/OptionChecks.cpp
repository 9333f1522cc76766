/*
 * Parses option text as whole numbers with from_chars and answers an empty string or a sentence
 * naming the accepted range.
 */
#include "tools/OptionChecks.h"

#include <charconv>
#include <limits>

namespace {

// Long input is cut to 40 characters so the sentence stays readable.
std::string Range(const std::string& least, const std::string& most, const std::string& text) {
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    return "must be a whole number from " + least + " to " + most + ", not " + shown;
}

}  // namespace

std::string WholeNumberProblem(const std::string& text, int64_t least, int64_t most) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    // On "12x" this reads 12 and leaves `p` at the x, so comparing `p` with `end` is what refuses
    // trailing characters.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || v < least || v > most)
        return Range(std::to_string(least), std::to_string(most), text);
    return {};
}

std::string SeedProblem(const std::string& text) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign for an unsigned type: "-5" is refused, not wrapped.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        return Range("0", std::to_string(std::numeric_limits<uint64_t>::max()), text);
    return {};
}
