// libFuzzer target: rich text on any bytes (texts come from data files and
// from game code that glues numbers into tags). Parsing and laying out must
// never crash, read out of bounds or loop; every laid-out line must fit its
// box when wrapping (unless it holds one character wider than the box); and
// stripping the tags must give no more characters than the text had.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/font.hpp"
#include "engine/ui/rich_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static std::shared_ptr<engine::Font> font = engine::Font::find("");
    // The first two bytes choose the box width and the alignment.
    float width = float(data[0]) * 8.0f;
    static const char* kAlign[] = {"upper_left", "middle_center", "lower_right", "upper_center", "bogus"};
    engine::TextSettings s;
    s.rect = {{0, -500}, {width, 0}};
    s.alignment = kAlign[data[1] % 5];
    s.wrap = data[1] & 8;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    auto items = engine::parse_rich_text(text, 40, true);
    auto layout = engine::layout_text(*font, items, s);
    if (s.wrap && width > 0) {
        // A line wider than the box holds an item that is wider on its own.
        for (size_t line = 0; line < layout.line_widths.size(); ++line) {
            if (!(layout.line_widths[line] > width + 1e-2f)) continue;
            bool wide_item = false;
            for (const auto& it : layout.items)
                wide_item = wide_item || (it.line == int(line) && it.advance > width);
            if (!wide_item) __builtin_trap();
        }
    }
    if (engine::utf8_decode(engine::strip_rich_text(text)).size() > engine::utf8_decode(text).size()) __builtin_trap();
    return 0;
}
