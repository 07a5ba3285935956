// The ways of drawing a line beside the plot path: each must set exactly the pixels that the plot
// path gives, clipped to its target. The page buffer is written byte by byte, in every packing.

#include "sample_font.h"

#include "plsb_font.h"
#include "pmsb_font.h"
#include "rlsb_font.h"
#include "rmsb_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

void AddPixel(int x, int y, void* ctx) {
    static_cast<Pixels*>(ctx)->insert({x, y});
}

// The plot path's pixels that fall on a display of width x height.
Pixels Clipped(const Pixels& ink, int width, int height) {
    Pixels inside;
    for (const auto& [x, y] : ink)
        if (x >= 0 && x < width && y >= 0 && y < height)
            inside.insert({x, y});
    return inside;
}

// (Persian, digits, Latin, a mark, a ligature, brackets and a byte that is not UTF-8.)
const char kLine[] = "(\xdb\xb1\xdb\xb2) \xd8\xae\xdb\x8c\xd9\x84\xdb\x8c \xd9\x85\xd9\x85\xd9\x86\xd9\x88"
                     "\xd9\x86\xd9\x85\xd8\x8c Qt 6 \xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b \xff";

using PlotDraw = int (*)(const char*, int, int, void (*)(int, int, void*), void*);
using PagesDraw = int (*)(unsigned char*, int, int, const char*, int, int);

struct Font {
    const char* name;
    PlotDraw plot;
    PagesDraw pages;
};

const Font kFonts[] = {
    {"bits", glyph_draw_utf8, glyph_draw_pages},    {"rows-lsb", rlsb_draw_utf8, rlsb_draw_pages},
    {"rows-msb", rmsb_draw_utf8, rmsb_draw_pages},  {"pages-lsb", plsb_draw_utf8, plsb_draw_pages},
    {"pages-msb", pmsb_draw_utf8, pmsb_draw_pages},
};

// The page buffer holds the plot path's pixels, clipped, and never a bit outside the display:
// lines inside, across each edge, and beyond them, on displays of whole and partial pages.
TEST(FirmwarePages, SetThePlotPathsPixelsClipped) {
    struct Case {
        int width, height, x_right, y_top;
    };
    const Case cases[] = {
        {240, 64, 230, 3},  // inside
        {128, 64, 127, 0},  // the line wider than the display: cut at its left edge
        {128, 64, 300, 10}, // across the right edge
        {128, 64, 200, -7}, // across the top
        {128, 60, 250, 50}, // across the bottom of a display of seven and a half pages
        {96, 13, 180, 5},   // a display smaller than a page row
        {128, 64, 127, 64}, // below it
        {128, 64, -1, 0},   // left of it
    };
    for (const Font& font : kFonts) {
        Pixels ink;
        const int width = font.plot(kLine, 0, 0, AddPixel, &ink);
        ASSERT_FALSE(ink.empty());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(font.name) + " on " + std::to_string(c.width) + "x" +
                         std::to_string(c.height) + " at " + std::to_string(c.x_right) + "," +
                         std::to_string(c.y_top));
            const int pages = (c.height + 7) / 8;
            // a guard of bytes around the buffer, which must stay untouched
            std::vector<unsigned char> memory(std::size_t(c.width * pages + 64), 0);
            unsigned char* buffer = memory.data() + 32;
            EXPECT_EQ(font.pages(buffer, c.width, c.height, kLine, c.x_right, c.y_top), width);
            Pixels shifted;
            for (const auto& [x, y] : ink)
                shifted.insert({x + c.x_right, y + c.y_top});
            Pixels set;
            for (int y = 0; y < pages * 8; ++y)
                for (int x = 0; x < c.width; ++x)
                    if (buffer[x + (y / 8) * c.width] >> (y % 8) & 1)
                        set.insert({x, y});
            EXPECT_EQ(set, Clipped(shifted, c.width, c.height));
            for (int i = 0; i < 32; ++i) {
                EXPECT_EQ(memory[std::size_t(i)], 0);
                EXPECT_EQ(memory[memory.size() - 1 - std::size_t(i)], 0);
            }
        }
    }
}

// Ink is added to what the buffer holds; a buffer of no size is only measured.
TEST(FirmwarePages, AddsToTheBufferAndMeasuresWithoutOne) {
    std::vector<unsigned char> buffer(128 * 8, 0xA5);
    const std::vector<unsigned char> before = buffer;
    const int width = glyph_draw_pages(buffer.data(), 128, 64, kLine, 127, 0);
    EXPECT_EQ(width, glyph_text_width(kLine));
    for (std::size_t i = 0; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i] & before[i], before[i]) << "a bit cleared at byte " << i;
    EXPECT_NE(buffer, before);
    EXPECT_EQ(glyph_draw_pages(nullptr, 128, 64, kLine, 127, 0), width);
    EXPECT_EQ(glyph_draw_pages(buffer.data(), 0, 64, kLine, 127, 0), width);
}

} // namespace
