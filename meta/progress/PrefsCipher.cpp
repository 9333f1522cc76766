#include "meta/progress/PrefsCipher.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <unordered_map>

#include "meta/progress/PrefsEncoding.h"

namespace {

constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("OpenSSL refused to ") + what);
}

const EVP_MD* Sha256() {
    // Fetched once: an implicit fetch per call would cost more than the hash itself.
    static std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    if (!md) Fail("provide SHA-256");
    return md.get();
}

const EVP_CIPHER* Aes256Cbc() {
    static std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> c(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr),
                                                                     &EVP_CIPHER_free);
    if (!c) Fail("provide AES-256-CBC");
    return c.get();
}

std::string Run(EVP_CIPHER_CTX* ctx, const unsigned char* iv, std::string_view in, bool encrypt, bool& ok) {
    ok = false;
    std::string out(in.size() + kIvBytes, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv, encrypt ? 1 : 0, nullptr) != 1) Fail("reset a cipher");
    if (EVP_CipherUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return {};
    if (EVP_CipherFinal_ex(ctx, o + n1, &n2) != 1) return {};
    out.resize(static_cast<size_t>(n1 + n2));
    ok = true;
    return out;
}

}  // namespace

RijndaelCipher::RijndaelCipher(std::string_view password) {
    unsigned char keyIv[kKeyBytes + kIvBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), nullptr, 0, PrefsCipher::PBKDF2_ITERATIONS,
                          Sha256(), sizeof keyIv, keyIv) != 1)
        Fail("derive a key");
    std::copy(keyIv + kKeyBytes, keyIv + kKeyBytes + kIvBytes, iv_);
    enc_ = EVP_CIPHER_CTX_new();
    dec_ = EVP_CIPHER_CTX_new();
    if (!enc_ || !dec_ || EVP_CipherInit_ex2(enc_, Aes256Cbc(), keyIv, iv_, 1, nullptr) != 1 ||
        EVP_CipherInit_ex2(dec_, Aes256Cbc(), keyIv, iv_, 0, nullptr) != 1) {
        EVP_CIPHER_CTX_free(enc_);
        EVP_CIPHER_CTX_free(dec_);
        Fail("set up AES-256-CBC");
    }
    OPENSSL_cleanse(keyIv, sizeof keyIv);
}

RijndaelCipher::~RijndaelCipher() {
    EVP_CIPHER_CTX_free(enc_);
    EVP_CIPHER_CTX_free(dec_);
}

std::string RijndaelCipher::Encrypt(std::string_view plain) const {
    bool ok;
    std::string out = Run(enc_, iv_, plain, true, ok);
    if (!ok) Fail("encipher a value");
    return out;
}

std::optional<std::string> RijndaelCipher::Decrypt(std::string_view enciphered) const {
    if (enciphered.empty() || enciphered.size() % kIvBytes != 0) return std::nullopt;
    bool ok;
    std::string out = Run(dec_, iv_, enciphered, false, ok);
    if (!ok) return std::nullopt;
    return out;
}

std::string PrefsCipher::Password(std::string_view keyName, int salt) {
    std::string input(keyName);
    input += std::to_string(salt);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &len, Sha256(), nullptr) != 1) Fail("hash a password");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < len; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

namespace {
std::unordered_map<std::string, std::unique_ptr<RijndaelCipher>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<RijndaelCipher>> cache;
    return cache;
}
}  // namespace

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
    if (!bytes) return std::nullopt;
    auto plain = CipherFor(Password(keyName, salt)).Decrypt(*bytes);
    if (!plain) return std::nullopt;
    return PrefsEncoding::Utf16LeToUtf8(*plain);
}
