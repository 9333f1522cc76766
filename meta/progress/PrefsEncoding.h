#pragma once
// Text forms of an enciphered preference value: UTF-16LE bytes and standard Base64.
#include <optional>
#include <string>
#include <string_view>

namespace PrefsEncoding {

/// UTF-8 text as UTF-16 little-endian bytes; a malformed UTF-8 sequence becomes U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);
/// The reverse; nullopt for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
/// nullopt for anything that is not padded standard Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace PrefsEncoding
