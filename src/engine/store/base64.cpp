/*
 * Turns bytes into Base64 text and back, three bytes to four letters at a time through one 24-bit
 * integer. Both directions rest on kAlphabet: encoding indexes it by six-bit value, and decoding
 * looks letters up in kTable, its inverse built at compile time. The decoder stops at the first
 * bad group, puts the reason in `why` through fail and returns nullopt, so a caller gets no
 * partial output.
 */
#include "engine/store/base64.hpp"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Letter -> its six bits; -1 for anything else (the pad included).
constexpr std::array<int8_t, 256> make_table() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = make_table();

// The null check lets callers leave out `why`. The decoder ignores the result and returns nullopt
// itself.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

std::string base64_encode(std::span<const uint8_t> b) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 letters.
    out.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= b.size(); i += 3) {
        uint32_t v = uint32_t(b[i]) << 16 | uint32_t(b[i + 1]) << 8 | b[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = b.size() - i;
    if (rest > 0) {
        // One or two bytes remain; they sit at the top of the 24 bits with zeros below. The single
        // byte 0x4D gives the six-bit values 19 and 16, so the text is "TQ==".
        uint32_t v = uint32_t(b[i]) << 16 | (rest == 2 ? uint32_t(b[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64_encode(std::string_view s) {
    return base64_encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

std::optional<std::vector<uint8_t>> base64_decode(std::string_view s, std::string* why) {
    if (s.size() % 4 != 0) {
        fail(why, "length " + std::to_string(s.size()) + " is not a multiple of 4");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    for (size_t g = 0; g < s.size(); g += 4) {
        const bool last = g + 4 == s.size();
        int v[4];
        int pads = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s[g + k];
            if (c == '=' && last && k >= 2) {
                // A pad counts as six zero bits, so the group is assembled like a full one.
                v[k] = 0;
                ++pads;
                continue;
            }
            v[k] = kTable[static_cast<uint8_t>(c)];
            const std::string at = " at offset " + std::to_string(g + k);
            if (c == '=') {
                fail(why, "padding '='" + at + " is not in the last two places");
                return std::nullopt;
            }
            if (v[k] < 0) {
                fail(why, "byte " + std::to_string(static_cast<unsigned>(static_cast<uint8_t>(c))) + at +
                              " is not a Base64 letter");
                return std::nullopt;
            }
            if (pads > 0) {
                fail(why, "a letter" + at + " follows the padding");
                return std::nullopt;
            }
        }
        // "TQ==" gives 0x4D0000 and passes the check below; "TR==" gives 0x4D1000 and is refused.
        const uint32_t bits = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        // Bits below the last whole byte must be zero, or two texts would
        // decode to the same bytes.
        if ((pads == 1 && (bits & 0xff)) || (pads == 2 && (bits & 0xffff))) {
            fail(why, "the group at offset " + std::to_string(g) + " has stray bits before its padding");
            return std::nullopt;
        }
        out.push_back(uint8_t(bits >> 16));
        if (pads < 2) out.push_back(uint8_t(bits >> 8));
        if (pads < 1) out.push_back(uint8_t(bits));
    }
    return out;
}

}  // namespace engine
