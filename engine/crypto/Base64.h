#pragma once
// Standard base64 (RFC 4648, '+' '/', '=' padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

std::string Base64Encode(std::string_view bytes);
/// nullopt unless `text` is whole base64: a multiple of four characters of the alphabet, padding
/// only at the end.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
