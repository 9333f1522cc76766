/*
 * Implements the crypto interface on OpenSSL's EVP layer. The algorithm objects are fetched on
 * first use and shared by later calls, while each Aes256Cbc owns one context per direction, keyed
 * in its constructor. Encrypt and Decrypt both go through Impl::Run, which rewinds the context to
 * the IV and lets OpenSSL handle the padding. Run reports a data failure as nullopt; Encrypt turns
 * that into an exception and Decrypt passes it on.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "engine/crypto/Crypto.h"

namespace engine::crypto {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("OpenSSL refused to ") + what); }

const EVP_MD* Sha256Md() {
    // Fetched once: an implicit fetch per call would cost more than the hash itself.
    static std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
    // A failed fetch leaves the static null, so later calls throw as well instead of trying again.
    if (!md) Fail("provide SHA-256");
    return md.get();
}

const EVP_CIPHER* Aes256CbcCipher() {
    static std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> c(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr),
                                                                     &EVP_CIPHER_free);
    if (!c) Fail("provide AES-256-CBC");
    return c.get();
}

}  // namespace

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest d{};
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), d.data(), &len, Sha256Md(), nullptr) != 1 || len != d.size())
        Fail("hash");
    return d;
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, size_t length) {
    std::string out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                          Sha256Md(), static_cast<int>(length), reinterpret_cast<unsigned char*>(out.data())) != 1)
        Fail("derive a key");
    return out;
}

struct Aes256Cbc::Impl {
    EVP_CIPHER_CTX* enc = nullptr;
    EVP_CIPHER_CTX* dec = nullptr;
    unsigned char iv[16] = {};

    // Const covers the pointers, not the contexts behind them: a run changes its context, so one
    // object must not encrypt, or decrypt, on two threads at once.
    std::optional<std::string> Run(EVP_CIPHER_CTX* ctx, std::string_view in, bool encrypt) const {
        // Padding can add up to one block, so there must be room for 16 bytes more than the input.
        std::string out(in.size() + 16, '\0');
        int n1 = 0, n2 = 0;
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        // The null cipher and key keep those set by the constructor. Only the IV and the chaining
        // state start afresh, which also drops what a failed run left behind.
        if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv, encrypt ? 1 : 0, nullptr) != 1) Fail("reset a cipher");
        if (EVP_CipherUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
            return std::nullopt;
        // Final handles the padded last block, written after the n1 bytes from Update. Encrypting
        // 20 bytes gives n1 = 16 and n2 = 16; decrypting those 32 gives 16 and 4. Wrong padding
        // makes it fail.
        if (EVP_CipherFinal_ex(ctx, o + n1, &n2) != 1) return std::nullopt;
        out.resize(static_cast<size_t>(n1 + n2));
        return out;
    }
};

Aes256Cbc::Aes256Cbc(const unsigned char key[32], const unsigned char iv[16]) : impl_(std::make_unique<Impl>()) {
    std::copy(iv, iv + 16, impl_->iv);
    impl_->enc = EVP_CIPHER_CTX_new();
    impl_->dec = EVP_CIPHER_CTX_new();
    // Evaluation stops at the first failure, so a context may still be null below;
    // EVP_CIPHER_CTX_free accepts that. The destructor does not run after a throw, hence the
    // explicit frees.
    if (!impl_->enc || !impl_->dec || EVP_CipherInit_ex2(impl_->enc, Aes256CbcCipher(), key, iv, 1, nullptr) != 1 ||
        EVP_CipherInit_ex2(impl_->dec, Aes256CbcCipher(), key, iv, 0, nullptr) != 1) {
        EVP_CIPHER_CTX_free(impl_->enc);
        EVP_CIPHER_CTX_free(impl_->dec);
        Fail("set up AES-256-CBC");
    }
}

Aes256Cbc::~Aes256Cbc() {
    EVP_CIPHER_CTX_free(impl_->enc);
    EVP_CIPHER_CTX_free(impl_->dec);
}

std::string Aes256Cbc::Encrypt(std::string_view plain) const {
    auto out = impl_->Run(impl_->enc, plain, true);
    if (!out) Fail("encipher a value");
    return *out;
}

std::optional<std::string> Aes256Cbc::Decrypt(std::string_view enciphered) const {
    // Padding is added even to empty text, so enciphered data is at least one block and a whole
    // number of them.
    if (enciphered.empty() || enciphered.size() % 16 != 0) return std::nullopt;
    return impl_->Run(impl_->dec, enciphered, false);
}

void Cleanse(void* p, size_t n) { OPENSSL_cleanse(p, n); }

bool RandomBytes(unsigned char* out, size_t n) { return RAND_bytes(out, static_cast<int>(n)) == 1; }

}  // namespace engine::crypto
