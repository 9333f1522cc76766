/*
 * Turns a preference's text into enciphered Base64 and back, using a cipher tied to the key name
 * and salt. Both directions derive the same password and use it to look up a shared cipher object,
 * so the PBKDF2 work is done once per password. Text becomes UTF-16LE before encryption and Base64
 * after it; reading undoes these steps in reverse and stops at the first that fails.
 */
#include "meta/progress/PrefsCipher.h"

#include <unordered_map>

#include "engine/crypto/Crypto.h"
#include "meta/progress/PrefsEncoding.h"

namespace {
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 16;
}  // namespace

RijndaelCipher::RijndaelCipher(std::string_view password) {
    // One derivation yields 48 bytes: 0 to 31 become the AES key and 32 to 47 the IV.
    std::string keyIv = engine::crypto::Pbkdf2Sha256(password, {}, PrefsCipher::PBKDF2_ITERATIONS, kKeyBytes + kIvBytes);
    const auto* bytes = reinterpret_cast<const unsigned char*>(keyIv.data());
    aes_ = std::make_unique<engine::crypto::Aes256Cbc>(bytes, bytes + kKeyBytes);
    engine::crypto::Cleanse(keyIv.data(), keyIv.size());
}

// Defined here, where Aes256Cbc is a complete type, because the unique_ptr needs that to delete
// it.
RijndaelCipher::~RijndaelCipher() = default;

std::string RijndaelCipher::Encrypt(std::string_view plain) const { return aes_->Encrypt(plain); }

std::optional<std::string> RijndaelCipher::Decrypt(std::string_view enciphered) const {
    return aes_->Decrypt(enciphered);
}

std::string PrefsCipher::Password(std::string_view keyName, int salt) {
    std::string input(keyName);
    input += std::to_string(salt);
    std::string hex = engine::crypto::Sha256Hex(input);
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

namespace {
std::unordered_map<std::string, std::unique_ptr<RijndaelCipher>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<RijndaelCipher>> cache;
    return cache;
}
}  // namespace

// The map holds each cipher by pointer and drops none, so a returned reference survives later
// insertions and rehashing.
const RijndaelCipher& PrefsCipher::CipherFor(const std::string& password) {
    auto& cache = Cache();
    auto it = cache.find(password);
    if (it == cache.end()) it = cache.emplace(password, std::make_unique<RijndaelCipher>(password)).first;
    return *it->second;
}

size_t PrefsCipher::CachedCipherCount() { return Cache().size(); }

std::string PrefsCipher::Encipher(std::string_view keyName, int salt, std::string_view text) {
    const RijndaelCipher& cipher = CipherFor(Password(keyName, salt));
    return PrefsEncoding::Base64Encode(cipher.Encrypt(PrefsEncoding::Utf8ToUtf16Le(text)));
}

std::optional<std::string> PrefsCipher::Decipher(std::string_view keyName, int salt, std::string_view stored) {
    auto bytes = PrefsEncoding::Base64Decode(stored);
    // Text that is not Base64 returns before any password is derived.
    if (!bytes) return std::nullopt;
    auto plain = CipherFor(Password(keyName, salt)).Decrypt(*bytes);
    if (!plain) return std::nullopt;
    return PrefsEncoding::Utf16LeToUtf8(*plain);
}
