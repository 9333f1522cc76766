#pragma once
// The encrypting package behind the protected preferences: a digest for the per-key password
// and one AES cipher object per password, cached for the whole run.
//
// Derivation (see meta/progress/README.md for the openssl command line that mirrors it):
//   password = lower-case hex of SHA-256(UTF-8 of key name + decimal salt), left-padded to 32
//   key|IV   = PBKDF2-HMAC-SHA256(password, empty salt, PBKDF2_ITERATIONS), 32 + 16 bytes
//   cipher   = AES-256-CBC with PKCS#7 padding
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {
class Aes256Cbc;
}

/// One password's cipher: the key schedule is set up once; each call only resets the IV.
class RijndaelCipher {
public:
    explicit RijndaelCipher(std::string_view password);
    ~RijndaelCipher();
    RijndaelCipher(const RijndaelCipher&) = delete;
    RijndaelCipher& operator=(const RijndaelCipher&) = delete;

    std::string Encrypt(std::string_view plain) const;
    /// nullopt when the bytes were not enciphered with this password (bad length or padding).
    std::optional<std::string> Decrypt(std::string_view enciphered) const;

private:
    std::unique_ptr<engine::crypto::Aes256Cbc> aes_;
};

struct PrefsCipher {
    // Every input of the derivation ships with the game, so stretching buys no secrecy; it only
    // delays the first use of each key (the map reads one key per level). 100 rounds keep a new
    // cipher object near 60 us.
    static constexpr int PBKDF2_ITERATIONS = 100;

    /// The per-key password.
    static std::string Password(std::string_view keyName, int salt);
    /// The cached cipher object of `password`, created on first use.
    static const RijndaelCipher& CipherFor(const std::string& password);
    static size_t CachedCipherCount();

    /// Base64 of the enciphered UTF-16LE bytes of `text`.
    static std::string Encipher(std::string_view keyName, int salt, std::string_view text);
    /// The text back, or nullopt when `stored` does not decipher to UTF-16LE text.
    static std::optional<std::string> Decipher(std::string_view keyName, int salt, std::string_view stored);
};
