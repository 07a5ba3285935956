// The firmware font's routines on arbitrary bytes, as UTF-8 and as Windows-1256: they never
// read outside their tables or the text (the sanitizers watch), every pixel lands inside the line
// box (ink may stand out past the line's ends by a glyph's overhang, never far), and measuring
// gives the width that drawing does. Laid out in a box, the text keeps its ink inside the box,
// the offset returned lies within the text, and breaking it line by line always moves on.

extern "C" {
#include "sample_font.h"
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Box {
    int top, bottom;
    long pixels = 0;
};

void Plot(int x, int y, void* ctx) {
    Box* box = static_cast<Box*>(ctx);
    if (y < box->top || y >= box->bottom || x > 1000 + 127 + 255 || x < 1000 - 300 * 64)
        std::abort();
    ++box->pixels;
}

struct Room {
    int left, top, right, bottom;
};

void PlotInRoom(int x, int y, void* ctx) {
    const Room* room = static_cast<const Room*>(ctx);
    if (x < room->left || x >= room->right || y < room->top || y >= room->bottom)
        std::abort();
}

// The text in a box of a width and flags the input's first byte chooses, in both encodings.
void LayOut(const std::string& text, unsigned char choice) {
    const int width = 1 + choice % 97 * 3, height = 3 * glyph_line_height() + choice % 5;
    const unsigned flags = choice >> 5;
    const std::size_t length = std::strlen(text.c_str());
    Room room{-20, 30, -20 + width, 30 + height};
    for (const bool cp1256 : {false, true}) {
        const std::size_t shown =
            cp1256 ? glyph_draw_box_1256(text.c_str(), -20, 30, width, height, flags, PlotInRoom, &room)
                   : glyph_draw_box(text.c_str(), -20, 30, width, height, flags, PlotInRoom, &room);
        if (shown > length || glyph_box_height(text.c_str(), width, flags) < 0)
            std::abort();
        std::size_t at = 0, lines = 0;
        while (at < length) {
            const std::size_t n = cp1256 ? glyph_line_break_1256(text.c_str() + at, width)
                                         : glyph_line_break(text.c_str() + at, width);
            if (n == 0 || n > length - at || ++lines > length)
                std::abort();
            at += n;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size); // cut at the first NUL
    Box box{7, 7 + glyph_line_height()};
    const int width = glyph_draw_utf8(text.c_str(), 1000, 7, Plot, &box);
    if (width < 0 || width != glyph_text_width(text.c_str()))
        std::abort();
    const int width1256 = glyph_draw_1256(text.c_str(), 1000, 7, Plot, &box);
    if (width1256 < 0 || width1256 != glyph_text_width_1256(text.c_str()))
        std::abort();

    LayOut(text, size > 0 ? data[0] : 0);

    glyph_pair pairs[16];
    const std::size_t count = glyph_shape(text.c_str(), pairs, 16);
    for (std::size_t i = 0; i < count && i < 16; ++i) {
        const unsigned char* bitmap = glyph_bitmap(pairs[i].code, pairs[i].form);
        for (int y = -1; bitmap != nullptr && y <= glyph_bitmap_height(bitmap); ++y)
            for (int x = -1; x <= glyph_bitmap_width(bitmap); ++x)
                (void)glyph_pixel(bitmap, x, y);
    }
    return 0;
}
