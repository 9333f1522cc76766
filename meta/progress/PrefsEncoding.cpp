/*
 * Converts text between UTF-8 and the UTF-16LE bytes that get enciphered, and hands Base64 to the
 * engine. The two directions treat bad input differently: encoding substitutes U+FFFD and carries
 * on, while decoding gives up with nullopt. Both work one code point at a time, through
 * NextCodePoint on the way in and PutUtf8 on the way out.
 */
#include "meta/progress/PrefsEncoding.h"

#include <cstdint>

#include "engine/crypto/Base64.h"

namespace PrefsEncoding {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte 0x82.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return kReplacement;
    }
    // The shifted mask removes the length bits: the 3-byte lead 0xE2 is masked with 0x0F and
    // leaves 2.
    char32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Skipping one byte, not the whole sequence, keeps a valid character that follows: E2
            // 82 41 gives U+FFFD twice, then 'A'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point for each length, indexed by len, to reject overlong forms: C0 80 decodes
    // to 0, below the 0x80 that two bytes must reach.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += len;
    return cp;
}

void PutUnit(std::string& out, uint16_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits give the unit D83D and its lower ten
            // DE00.
            cp -= 0x10000;
            PutUnit(out, static_cast<uint16_t>(0xD800 + (cp >> 10)));
            PutUnit(out, static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            PutUnit(out, static_cast<uint16_t>(cp));
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unit = [&](size_t k) {
        // The unsigned char casts stop a byte of 0x80 or more from sign-extending over the other
        // half of the unit.
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t n = bytes.size() / 2;
    for (size_t k = 0; k < n; ++k) {
        char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 >= n) return std::nullopt;
            // Advancing k consumes the low half, so the loop does not meet it again as unpaired;
            // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = U+1F600.
            char32_t lo = unit(++k);
            if (lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
            u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        }
        PutUtf8(out, u);
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) { return engine::crypto::Base64Encode(bytes); }

std::optional<std::string> Base64Decode(std::string_view text) { return engine::crypto::Base64Decode(text); }

}  // namespace PrefsEncoding
