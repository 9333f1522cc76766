/*
 * Writes each digest byte as two hex digits, high half first, so 0xA3 gives "a3" and a digest 64
 * characters.
 */
#include "engine/crypto/Crypto.h"

namespace engine::crypto {

std::string Sha256Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : Sha256(bytes)) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0xF];
    }
    return hex;
}

}  // namespace engine::crypto
