// The firmware font's routines on arbitrary bytes, as UTF-8 and as Windows-1256: they never
// read outside their tables (the sanitizers watch), every pixel lands inside the line box (ink
// may stand out past the line's ends by a glyph's overhang, never far), and measuring gives the
// width that drawing does.

extern "C" {
#include "sample_font.h"
}

#include <cstdint>
#include <cstdlib>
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
