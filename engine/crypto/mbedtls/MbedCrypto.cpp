/*
 * Implements the crypto interface on mbedtls, whose calls report failure through a nonzero code. A
 * failed hash, key derivation, key setup or encryption becomes an exception, while Decrypt answers
 * nullopt, since wrong input is an expected outcome there. mbedtls leaves CBC padding to its
 * caller, so Encrypt adds the PKCS#7 bytes and Decrypt checks and strips them. The key schedules
 * and the starting IV live in Impl and are reused by each call.
 */
#include <mbedtls/aes.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/platform_util.h>
#include <mbedtls/sha256.h>

#include <unistd.h>

#include <stdexcept>

#include "engine/crypto/Crypto.h"

namespace engine::crypto {

namespace {
[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("mbedtls refused to ") + what); }
}  // namespace

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest d{};
    if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d.data(), 0) != 0)
        Fail("hash");
    return d;
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, size_t length) {
    std::string out(length, '\0');
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    // The final 1 asks for HMAC buffers, which PBKDF2 needs. A failed setup becomes -1, so both
    // failures reach the free below before anything is thrown.
    const int rc = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1) != 0
                       ? -1
                       : mbedtls_pkcs5_pbkdf2_hmac(&md, reinterpret_cast<const unsigned char*>(password.data()),
                                                   password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                                                   salt.size(), static_cast<unsigned>(iterations),
                                                   static_cast<uint32_t>(length),
                                                   reinterpret_cast<unsigned char*>(out.data()));
    mbedtls_md_free(&md);
    if (rc != 0) Fail("derive a key");
    return out;
}

// AES decryption uses a different key schedule from encryption, hence two contexts. The iv is the
// starting value and stays unchanged after construction.
struct Aes256Cbc::Impl {
    mbedtls_aes_context enc;
    mbedtls_aes_context dec;
    unsigned char iv[16] = {};
};

Aes256Cbc::Aes256Cbc(const unsigned char key[32], const unsigned char iv[16]) : impl_(std::make_unique<Impl>()) {
    std::copy(iv, iv + 16, impl_->iv);
    mbedtls_aes_init(&impl_->enc);
    mbedtls_aes_init(&impl_->dec);
    if (mbedtls_aes_setkey_enc(&impl_->enc, key, 256) != 0 || mbedtls_aes_setkey_dec(&impl_->dec, key, 256) != 0) {
        // A constructor that throws never gets its destructor run, so the contexts are released
        // here. Both were initialised before either key was set, which makes freeing them valid
        // whichever call failed.
        mbedtls_aes_free(&impl_->enc);
        mbedtls_aes_free(&impl_->dec);
        Fail("set up AES-256-CBC");
    }
}

Aes256Cbc::~Aes256Cbc() {
    mbedtls_aes_free(&impl_->enc);
    mbedtls_aes_free(&impl_->dec);
}

std::string Aes256Cbc::Encrypt(std::string_view plain) const {
    // Padding is 1 to 16 bytes, never 0: 5 bytes get 11 more, and 16 bytes get a whole extra
    // block. Decrypt can therefore rely on a last byte that tells the count.
    const size_t pad = 16 - plain.size() % 16;
    std::string in(plain);
    in.append(pad, static_cast<char>(pad));
    std::string out(in.size(), '\0');
    unsigned char iv[16];
    // mbedtls advances the IV in place as it chains blocks, so each call works on a copy;
    // otherwise the second value would start from the first one's last block.
    std::copy(impl_->iv, impl_->iv + 16, iv);
    if (mbedtls_aes_crypt_cbc(const_cast<mbedtls_aes_context*>(&impl_->enc), MBEDTLS_AES_ENCRYPT, in.size(), iv,
                              reinterpret_cast<const unsigned char*>(in.data()),
                              reinterpret_cast<unsigned char*>(out.data())) != 0)
        Fail("encipher a value");
    return out;
}

std::optional<std::string> Aes256Cbc::Decrypt(std::string_view enciphered) const {
    if (enciphered.empty() || enciphered.size() % 16 != 0) return std::nullopt;
    std::string out(enciphered.size(), '\0');
    unsigned char iv[16];
    std::copy(impl_->iv, impl_->iv + 16, iv);
    if (mbedtls_aes_crypt_cbc(const_cast<mbedtls_aes_context*>(&impl_->dec), MBEDTLS_AES_DECRYPT, enciphered.size(), iv,
                              reinterpret_cast<const unsigned char*>(enciphered.data()),
                              reinterpret_cast<unsigned char*>(out.data())) != 0)
        return std::nullopt;
    const unsigned pad = static_cast<unsigned char>(out.back());
    // The count must fit one block. As the output holds at least 16 bytes, the subtraction below
    // cannot wrap around.
    if (pad == 0 || pad > 16) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

void Cleanse(void* p, size_t n) { mbedtls_platform_zeroize(p, n); }

// The browser's crypto.getRandomValues, through the C library.
bool RandomBytes(unsigned char* out, size_t n) {
    while (n > 0) {
        // getentropy refuses more than 256 bytes at once, so 600 bytes are fetched as 256, 256 and
        // 88.
        const size_t k = n < 256 ? n : 256;
        if (getentropy(out, k) != 0) return false;
        out += k;
        n -= k;
    }
    return true;
}

}  // namespace engine::crypto
