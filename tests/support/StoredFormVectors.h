#pragma once
// Stored forms every build must write and read alike, so that a save moved between the desktop
// and the browser reads: number text as the desktop's <charconv> writes it, and enciphered
// values as the openssl command line of meta/progress/README.md makes them. Checked by the native
// tests and, under node, by the web build's self-test.
#include <string>

namespace vectors {

struct DoubleText {
    double value;
    const char* shortest;  // std::to_chars(value)
    const char* stored;    // what CPlayerPrefs writes for a Double (fixed for everyday magnitudes)
};

inline const DoubleText kDoubles[] = {
    {0, "0", "0"},
    {-0.0, "-0", "-0"},
    {0.1, "0.1", "0.1"},
    {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
    {0.25, "0.25", "0.25"},
    {1700000000, "1.7e+09", "1700000000"},
    {1700000000.25, "1700000000.25", "1700000000.25"},
    {1e+20, "1e+20", "100000000000000000000"},
    {1.2345678901234568e+20, "123456789012345683968", "123456789012345683968"},
    {1e+21, "1e+21", "1e+21"},
    {1e-07, "1e-07", "0.0000001"},
    {1.5e-07, "1.5e-07", "0.00000015"},
    {9.99e-08, "9.99e-08", "9.99e-08"},
    {5e-324, "5e-324", "5e-324"},
    {1.7976931348623157e+308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
    {123.456, "123.456", "123.456"},
    {6.02214076e+23, "6.02214076e+23", "6.02214076e+23"},
    {-7.5e-12, "-7.5e-12", "-7.5e-12"},
};

struct FloatText {
    float value;
    const char* shortest;
};

inline const FloatText kFloats[] = {
    {0.1f, "0.1"},           {1.0f / 3, "0.33333334"},      {0.7f, "0.7"},     {16777216.f, "16777216"},
    {1e-07f, "1e-07"},       {3.4028235e+38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {0.016666668f, "0.016666668"},
    {123456.79f, "123456.79"}, {1e+10f, "1e+10"},
};

struct Enciphered {
    const char* password;
    const char* utf8;
    const char* stored;  // base64 of AES-256-CBC of the UTF-16LE text
};

inline const Enciphered kEnciphered[] = {
    {"abc", "hi", "ff0J9N9R4IzbvX11lJM5qw=="},
};

// SHA-256 of "abc" (FIPS 180-2) and the per-key password of "coins" with the shipped salt.
inline const char* kSha256OfAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
inline const char* kCoinsPassword = "b5cce7374589408aafbffbc4f3736435b907eafeb71bfbcdd2b583a0fde65cc9";
inline const int kShippedSalt = 48611;

}  // namespace vectors
