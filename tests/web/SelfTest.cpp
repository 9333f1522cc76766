// The web build's own check, run under node: the stored forms of number text and enciphered
// values equal the desktop's (the shared vectors), through the web build's portable number text
// and its mbedtls cipher. Prints one line per failure; exit status 1 when any.
#include <cstdio>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/crypto/Crypto.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PrefsCipher.h"
#include "meta/progress/PrefsEncoding.h"
#include "support/StoredFormVectors.h"

namespace {
int gFailures = 0;
void Expect(const std::string& got, const std::string& want, const char* what) {
    if (got == want) return;
    ++gFailures;
    std::printf("FAIL %s: \"%s\", expected \"%s\"\n", what, got.c_str(), want.c_str());
}
}  // namespace

int main() {
    for (const auto& v : vectors::kDoubles) {
        Expect(engine::FormatDouble(v.value), v.shortest, "shortest double");
        Expect(CPlayerPrefs::DoubleToString(v.value), v.stored, "stored double");
        auto back = engine::ParseDouble(v.stored);
        Expect(back && *back == v.value ? "same" : "different", "same", v.stored);
    }
    for (const auto& v : vectors::kFloats) {
        Expect(engine::FormatFloat(v.value), v.shortest, "shortest float");
        auto back = engine::ParseFloat(v.shortest);
        Expect(back && *back == v.value ? "same" : "different", "same", v.shortest);
    }
    Expect(engine::ParseDouble(" 1") ? "read" : "refused", "refused", "a leading space");
    Expect(engine::ParseDouble("+1") ? "read" : "refused", "refused", "a plus sign");
    Expect(engine::crypto::Sha256Hex("abc"), vectors::kSha256OfAbc, "SHA-256");
    Expect(PrefsCipher::Password("coins", vectors::kShippedSalt), vectors::kCoinsPassword, "password");
    for (const auto& v : vectors::kEnciphered) {
        const std::string bytes = RijndaelCipher(v.password).Encrypt(PrefsEncoding::Utf8ToUtf16Le(v.utf8));
        Expect(PrefsEncoding::Base64Encode(bytes), v.stored, "enciphered value");
        auto plain = RijndaelCipher(v.password).Decrypt(bytes);
        auto text = plain ? PrefsEncoding::Utf16LeToUtf8(*plain) : std::nullopt;
        Expect(text ? *text : "(refused)", v.utf8, "deciphered value");
    }
    std::printf("%s\n", gFailures ? "web self-test failed" : "web self-test: stored forms equal the desktop's");
    return gFailures ? 1 : 0;
}
