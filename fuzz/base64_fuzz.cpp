// libFuzzer target: the Base64 decoder on any text. It must never crash or
// read out of bounds; what it accepts must encode back to the very same text
// (the decoder accepts only canonical text); what it rejects must say why;
// and any bytes must survive encoding and decoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto bytes = engine::base64_decode(text, &why)) {
        if (engine::base64_encode(*bytes) != text) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    const std::vector<uint8_t> raw(data, data + size);
    auto back = engine::base64_decode(engine::base64_encode(raw));
    if (!back || *back != raw) __builtin_trap();
    return 0;
}
