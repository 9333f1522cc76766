/*
 * Checks the portable number formatter and parser against std::to_chars and std::from_chars, whose
 * answers are computed on the spot as the expectation. Tables of boundary values drive the writing
 * checks and then go through a write-and-read round trip, while a list of good and malformed texts
 * drives the reading checks. The last test works from fixed vectors instead, so number text, hash,
 * password and cipher are held to constant results rather than just to each other.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

// The portable route must write and read exactly what the library's <charconv> does, since saves
// written by one build are read by the other.

namespace {

// Covers the smallest subnormal (5e-324), the smallest normal and the largest double, plus
// 9007199254740993, which is 2^53 + 1 and rounds to 9007199254740992. NaN must stay out: the round
// trip compares with ==, which NaN fails even against itself.
const double kDoubles[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 0.5, 1.5, 100.0, 123.456,
                           1700000000.0, 1700000000.25, 1e20, 1e21, 1.2345678901234568e20, 9007199254740993.0,
                           1e-7, 1.5e-7, 9.99e-8, 1e-8, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                           3.141592653589793, 2.718281828459045, 42.42, 1e15, 123456789.125, 0.000123, 6.02214076e23,
                           -7.5e-12, 299792458.0, 0.30000000000000004, 1e300, 4.35, 0.07, 33.333333333333336,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

const float kFloats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.25f, 1.0f / 3, 0.7f, 16777217.0f, 1e-7f, 3.4028235e38f,
                         1.17549435e-38f, 1e-45f, 60.0f, 0.016666668f, 123456.79f, 1e10f, 2.5e-3f, 0.95f,
                         std::numeric_limits<float>::infinity()};

template <typename T>
std::string Library(T v, std::chars_format fmt, bool plain) {
    // Fixed form needs the room: 5e-324 becomes "0." and 324 decimals, 326 characters in all.
    char buf[400];
    // The overload without a format picks the shorter of fixed and scientific, so fmt is ignored
    // when plain is true.
    auto r = plain ? std::to_chars(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v, fmt);
    return std::string(buf, r.ptr);
}

}  // namespace

TEST(NumberText, PortableWritesWhatTheLibraryWrites) {
    for (double v : kDoubles) {
        SCOPED_TRACE(Library(v, {}, true));
        EXPECT_EQ(engine::portable::FormatDouble(v, engine::NumberForm::Shortest), Library(v, {}, true));
        EXPECT_EQ(engine::portable::FormatDouble(v, engine::NumberForm::Scientific),
                  std::isfinite(v) ? Library(v, std::chars_format::scientific, false) : Library(v, {}, true));
        if (std::isfinite(v)) {
            EXPECT_EQ(engine::portable::FormatDouble(v, engine::NumberForm::Fixed),
                      Library(v, std::chars_format::fixed, false));
        }
        EXPECT_EQ(engine::portable::FormatDouble(v, engine::NumberForm::Shortest),
                  engine::FormatDouble(v, engine::NumberForm::Shortest));
    }
    for (float v : kFloats) {
        SCOPED_TRACE(Library(v, {}, true));
        EXPECT_EQ(engine::portable::FormatFloat(v), Library(v, {}, true));
    }
}

TEST(NumberText, PortableReadsWhatTheLibraryReads) {
    const char* texts[] = {"0", "-0", "1", "0.1", "1e5", "1E5", "1.5e-7", "1700000000", ".5", "5.", "inf", "-inf",
                           "nan", "infinity", "1e400", "", "-", "+1", " 1", "1 ", "0x10", "1e", "1.2.3", "abc",
                           "12abc", "3.4028235e38", "1e-30", "-7.5e-12", "00012", "1e+05"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const std::string_view s(t);
        double d{};
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        // from_chars succeeds on a valid prefix, so the end pointer must be checked too: "12abc"
        // yields 12 and stops at the 'a', which counts as a failure here. "1e400" fails by its
        // error code instead.
        const bool ok = !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
        auto mine = engine::portable::ParseDouble(s);
        ASSERT_EQ(mine.has_value(), ok);
        if (ok && !std::isnan(d)) {
            EXPECT_EQ(*mine, d);
        }
        // Parsed afresh as float, since narrowing d would round twice.
        float f{};
        auto rf = std::from_chars(s.data(), s.data() + s.size(), f);
        const bool okf = !s.empty() && rf.ec == std::errc() && rf.ptr == s.data() + s.size();
        auto minef = engine::portable::ParseFloat(s);
        ASSERT_EQ(minef.has_value(), okf);
        if (okf && !std::isnan(f)) {
            EXPECT_EQ(*minef, f);
        }
    }
    // Every written form reads back to the same value.
    for (double v : kDoubles) EXPECT_EQ(*engine::portable::ParseDouble(engine::portable::FormatDouble(v, {})), v);
    // == treats 0 and -0 as equal, so the sign is pinned by the text comparison in the writing
    // test, not here.
    for (float v : kFloats) EXPECT_EQ(*engine::portable::ParseFloat(engine::portable::FormatFloat(v)), v);
}

#include "engine/crypto/Crypto.h"
#include "meta/progress/PrefsCipher.h"
#include "meta/progress/PrefsEncoding.h"
#include "support/StoredFormVectors.h"

TEST(StoredForms, NumberTextAndCipherMatchTheSharedVectors) {
    for (const auto& v : vectors::kDoubles) {
        EXPECT_EQ(engine::FormatDouble(v.value), v.shortest);
        EXPECT_EQ(engine::portable::FormatDouble(v.value, engine::NumberForm::Shortest), v.shortest);
        EXPECT_EQ(*engine::ParseDouble(v.stored), v.value);
    }
    for (const auto& v : vectors::kFloats) {
        EXPECT_EQ(engine::FormatFloat(v.value), v.shortest);
        EXPECT_EQ(*engine::ParseFloat(v.shortest), v.value);
    }
    EXPECT_EQ(engine::crypto::Sha256Hex("abc"), vectors::kSha256OfAbc);
    EXPECT_EQ(PrefsCipher::Password("coins", vectors::kShippedSalt), vectors::kCoinsPassword);
    for (const auto& v : vectors::kEnciphered) {
        // Equality with the stored text requires the cipher to give the same bytes for the same
        // password and text each time; a random salt or IV would break it.
        const std::string bytes = RijndaelCipher(v.password).Encrypt(PrefsEncoding::Utf8ToUtf16Le(v.utf8));
        EXPECT_EQ(PrefsEncoding::Base64Encode(bytes), v.stored);
        EXPECT_EQ(PrefsEncoding::Utf16LeToUtf8(*RijndaelCipher(v.password).Decrypt(bytes)).value_or(""), v.utf8);
    }
}
