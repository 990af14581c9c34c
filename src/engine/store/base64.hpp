#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and '=' padding, no
// line breaks. Decoding is strict: anything but whole, canonical four-letter
// groups is reported as malformed (with the offset and the reason) instead of
// being guessed at; no input can make it read or write out of bounds.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string base64_encode(std::span<const uint8_t> bytes);
std::string base64_encode(std::string_view bytes);

// The bytes, or nullopt with `why` (when given) saying what is wrong.
std::optional<std::vector<uint8_t>> base64_decode(std::string_view text, std::string* why = nullptr);

}  // namespace engine
