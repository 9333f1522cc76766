#pragma once
// The few cryptographic primitives the game needs, behind one interface: OpenSSL on the desktop,
// mbedtls in the web build. Both produce the same bytes for the same input.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest Sha256(std::string_view bytes);
/// Lower-case hex of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);
/// PBKDF2-HMAC-SHA256 of `password` with `salt`, `length` bytes.
std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, size_t length);

/// AES-256-CBC with PKCS#7 padding; the key schedule is set up once, each call starts at the IV.
class Aes256Cbc {
public:
    Aes256Cbc(const unsigned char key[32], const unsigned char iv[16]);
    ~Aes256Cbc();
    Aes256Cbc(const Aes256Cbc&) = delete;
    Aes256Cbc& operator=(const Aes256Cbc&) = delete;

    std::string Encrypt(std::string_view plain) const;
    /// nullopt when the length or the padding is wrong.
    std::optional<std::string> Decrypt(std::string_view enciphered) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// Fills `out` from the system's random source (never the game's seeded generator); false
/// when there is none.
bool RandomBytes(unsigned char* out, size_t n);

/// Overwrites `n` bytes so the compiler cannot drop the store.
void Cleanse(void* p, size_t n);

}  // namespace engine::crypto
