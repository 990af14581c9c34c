// Base64 as the saved progress uses it: the standard alphabet with padding,
// strict about everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/base64.hpp"

using engine::base64_decode;
using engine::base64_encode;

namespace {
std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Base64, EncodesAndDecodesTheKnownTexts) {
    struct { std::string_view plain, text; } cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        // The saved-array block of (1, 2): kind 1, then two little-endian int32s.
        {std::string_view("\x01\x01\0\0\0\x02\0\0\0", 9), "AQEAAAACAAAA"},
        {"\xff\xfe\xfd", "//79"}, {"\xfb\xef", "++8="},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(base64_encode(c.plain), c.text);
        auto back = base64_decode(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, bytes(c.plain));
    }
    // Every byte value at every position of a group, and the 129-byte
    // block of a 32-level array (172 letters).
    std::vector<uint8_t> all;
    for (int i = 0; i < 256 * 3; ++i) all.push_back(uint8_t(i * 7 + i / 256));
    for (size_t n : {size_t(129), all.size(), all.size() - 1, all.size() - 2}) {
        std::vector<uint8_t> part(all.begin(), all.begin() + long(n));
        std::string text = base64_encode(part);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(base64_decode(text), part);
    }
    EXPECT_EQ(base64_encode(std::vector<uint8_t>(129, 0)).size(), 172u);
}

TEST(Base64, MalformedTextIsReportedWithTheReason) {
    struct { std::string_view text, why; } cases[] = {
        {"Zg=", "length 3 is not a multiple of 4"},
        {"Zm9v\n", "length 5"},
        {"Zm9\n", "byte 10 at offset 3 is not a Base64 letter"},
        {std::string_view("Zm\0v", 4), "byte 0 at offset 2"},
        {"Zm-v", "byte 45 at offset 2"},   // the URL-safe alphabet is not ours
        {"Z===", "padding '=' at offset 1 is not in the last two places"},
        {"Zg==Zg==", "padding '=' at offset 2"},
        {"AB=C", "a letter at offset 3 follows the padding"},
        {"Zh==", "stray bits"},            // 'h' leaves bits below the one byte
        {"Zm9=", "stray bits"},
        {"\xc3\xa9\xc3\xa9", "byte 195 at offset 0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::string why;
        EXPECT_FALSE(base64_decode(c.text, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_FALSE(base64_decode(c.text).has_value()) << "no reason asked for";
    }
}
