/*
 * Turns floats and doubles into text and back by one of two routes. The library route calls
 * to_chars and from_chars. The portable one asks printf for ever more digits until the text reads
 * back to the same value, lays those digits out as fixed or scientific, and parses with strtod
 * behind checks that refuse forms from_chars would not read. Where GP_FLOAT_CHARCONV is not
 * defined the public functions forward to the portable route, so both must change together.
 */
#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libstdc++ announces complete floating-point <charconv>; the web build's libc++ does not.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(__EMSCRIPTEN__)
#define GP_FLOAT_CHARCONV 1
#endif

namespace engine {

namespace {

struct Decimal {
    bool negative = false;
    std::string digits;  // d1 d2 ... without the point, value = d1.d2... x 10^exponent
    int exponent = 0;
};

// Shortest correctly rounded digits that read back to `v`.
template <typename T>
Decimal ShortestDigits(T v) {
    // Enough digits for any value of the type to survive the round trip: 9 for float, 17 for
    // double. As p counts digits after the point, p + 1 are printed: 0.12 fails as 1e-01 at p = 0
    // and passes as 1.2e-01 at p = 1, giving digits 12 and exponent -1.
    constexpr int kMaxPrecision = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int p = 0; p < kMaxPrecision; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(v));
        const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(buf, nullptr)) : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    Decimal d;
    const char* s = buf;
    if (*s == '-') {
        d.negative = true;
        ++s;
    }
    for (; *s && *s != 'e'; ++s)
        if (*s != '.') d.digits += *s;
    if (*s == 'e') d.exponent = std::atoi(s + 1);
    return d;
}

// A whole number whose shortest digits end before its units is written exactly, as printf's
// "%.0f" would, the way the library does: 123456789012345683968, not ...680000.
std::string Fixed(const Decimal& d, double exact) {
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        // Digits before the point: exponent 2 makes 3, so digits 12345 become 123.45. For 1500
        // (digits 15, whole 4) the digits run out, and the text printed from `exact` brings its
        // own sign.
        const int whole = d.exponent + 1;
        if (n < whole) {
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.0f", exact);
            return buf;
        }
        if (n == whole) {
            out += d.digits;
        } else {
            out += d.digits.substr(0, static_cast<size_t>(whole));
            out += '.';
            out += d.digits.substr(static_cast<size_t>(whole));
        }
    } else {
        out += "0.";
        // Digits 25 with exponent -3 get two zeros after the point: 0.0025.
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += d.digits;
    }
    return out;
}

std::string Scientific(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out += d.digits.substr(1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + e;
}

template <typename T>
std::string Format(T v, NumberForm form) {
    // NaN must leave first: it equals nothing, itself included, so the digit search would never
    // match.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const Decimal d = ShortestDigits(v);
    if (form == NumberForm::Fixed) return Fixed(d, static_cast<double>(v));
    if (form == NumberForm::Scientific) return Scientific(d);
    // 100000 takes 6 characters against 5 for 1e+05, so scientific wins; 10000 ties at 5 and stays
    // fixed.
    std::string f = Fixed(d, static_cast<double>(v)), s = Scientific(d);
    return s.size() < f.size() ? s : f;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    if (text.empty() || text.size() > 400) return std::nullopt;
    std::string_view body = text[0] == '-' ? text.substr(1) : text;
    if (body.empty()) return std::nullopt;
    const char c = body[0];
    const bool digitOrPoint = (c >= '0' && c <= '9') || c == '.';
    const bool word = c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!digitOrPoint && !word) return std::nullopt;  // spaces, '+', other signs
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        // from_chars reads the "0" and stops at the 'x': not a whole number.
        return std::nullopt;
    }
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE must go first. Then
    // 1e999 (infinity with ERANGE) is refused, while the word inf, which sets no error, is a
    // value.
    errno = 0;
    const T v = sizeof(T) == 4 ? static_cast<T>(std::strtof(copy.c_str(), &end)) : static_cast<T>(std::strtod(copy.c_str(), &end));
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // Out of range is overflow or underflow to zero; a subnormal result is a value (some C
    // libraries flag it too).
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
    return v;
}

}  // namespace

namespace portable {
std::string FormatDouble(double v, NumberForm form) { return Format(v, form); }
std::string FormatFloat(float v) { return Format(v, NumberForm::Shortest); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
}  // namespace portable

#ifdef GP_FLOAT_CHARCONV
namespace {
template <typename T>
std::optional<T> LibraryParse(std::string_view text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars succeeds on a leading number, so 12abc is caught only by p stopping short of the
    // end.
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}
}  // namespace

std::string FormatDouble(double v, NumberForm form) {
    // The result's error code is not looked at, so the buffer must hold the longest text: fixed
    // form needs 309 digits for the largest doubles and over 320 characters for the smallest.
    char buf[400];
    std::to_chars_result r;
    if (!std::isfinite(v)) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    else if (form == NumberForm::Fixed) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    else if (form == NumberForm::Scientific) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    else r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string FormatFloat(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::optional<double> ParseDouble(std::string_view text) { return LibraryParse<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return LibraryParse<float>(text); }
#else
std::string FormatDouble(double v, NumberForm form) { return portable::FormatDouble(v, form); }
std::string FormatFloat(float v) { return portable::FormatFloat(v); }
std::optional<double> ParseDouble(std::string_view text) { return portable::ParseDouble(text); }
std::optional<float> ParseFloat(std::string_view text) { return portable::ParseFloat(text); }
#endif

}  // namespace engine
