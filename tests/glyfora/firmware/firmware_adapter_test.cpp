// The ways of drawing a line beside the plot path: each must set exactly the pixels that the plot
// path gives, clipped to its target. The page buffer is written byte by byte, in every packing;
// the adapters draw on stand-ins of the display libraries, which record every call.

// The libraries first, so that the header's adapters are compiled.
#include <Adafruit_GFX.h>
#include <Adafruit_ST7789.h>
#include <U8g2lib.h>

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

// The plot path's pixels of kLine drawn to (x_right, y_top).
Pixels PlotPixels(int x_right, int y_top) {
    Pixels ink;
    glyph_draw_utf8(kLine, x_right, y_top, AddPixel, &ink);
    return ink;
}

struct Placement {
    int x_right, y_top;
};
// Inside, across the left edge (the line is wider than the display), the right, the top and
// the bottom, and below the display.
const Placement kPlacements[] = {{127, 2}, {60, 20}, {400, 30}, {300, -6}, {250, 55}, {200, 64}};

std::vector<Adafruit_GFX_StandinCall> gfxCalls;

TEST(FirmwareAdapters, GfxRunsThroughWriteFastHLineInOneWrite) {
    Adafruit_ST7789 tft(10, 9, 8);
    tft.init(135, 240);
    tft.setRotation(3); // 240 x 135
    ASSERT_EQ(tft.width(), 240);
    Adafruit_GFX_standin_hook() = [](const Adafruit_GFX_StandinCall& call) { gfxCalls.push_back(call); };
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(std::to_string(p.x_right) + "," + std::to_string(p.y_top));
        gfxCalls.clear();
        EXPECT_EQ(glyph_draw_gfx(tft, kLine, p.x_right, p.y_top, ST77XX_YELLOW), glyph_text_width(kLine));
        ASSERT_GE(gfxCalls.size(), 2u);
        EXPECT_EQ(gfxCalls.front().kind, 'S');
        EXPECT_EQ(gfxCalls.back().kind, 'E');
        Pixels drawn;
        for (std::size_t i = 1; i + 1 < gfxCalls.size(); ++i) {
            const Adafruit_GFX_StandinCall& c = gfxCalls[i];
            ASSERT_EQ(c.kind, 'H') << "call " << i;
            EXPECT_EQ(c.depth, 1);
            EXPECT_EQ(c.color, ST77XX_YELLOW);
            ASSERT_GT(c.w, 0);
            for (int x = c.x; x < c.x + c.w; ++x)
                drawn.insert({x, c.y});
        }
        EXPECT_EQ(drawn, Clipped(PlotPixels(p.x_right, p.y_top), 240, 135));
    }
    // through a pointer too, as sketches often hold their display
    gfxCalls.clear();
    glyph_draw_gfx(&tft, kLine, 239, 0, ST77XX_WHITE);
    EXPECT_GT(gfxCalls.size(), 2u);
    Adafruit_GFX_standin_hook() = nullptr;
}

std::vector<u8g2_standin_call> u8g2Calls;

// The display's memory after the stand-in sent its buffer: the pixels set.
Pixels DisplayPixels(const u8g2_t& u8g2) {
    Pixels set;
    for (int y = 0; y < U8G2_STANDIN_HEIGHT; ++y)
        for (int x = 0; x < U8G2_STANDIN_WIDTH; ++x)
            if (u8g2.display[x + (y / 8) * U8G2_STANDIN_WIDTH] >> (y % 8) & 1)
                set.insert({x, y});
    return set;
}

TEST(FirmwareAdapters, U8g2InFullBufferAndPageMode) {
    u8g2_standin_hook = [](const u8g2_standin_call* call) { u8g2Calls.push_back(*call); };
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(std::to_string(p.x_right) + "," + std::to_string(p.y_top));
        const Pixels expected = Clipped(PlotPixels(p.x_right, p.y_top), 128, 64);

        u8g2_t full;
        u8g2_Setup_ssd1306_i2c_128x64_noname_f(&full, U8G2_R0, nullptr, nullptr);
        u8g2_ClearBuffer(&full);
        EXPECT_EQ(glyph_draw_u8g2(&full, kLine, p.x_right, p.y_top), glyph_text_width(kLine));
        u8g2_SendBuffer(&full);
        EXPECT_EQ(DisplayPixels(full), expected);

        // the page loop: the line drawn once a page, eight pages of eight rows
        U8G2_SSD1306_128X64_NONAME_1_HW_I2C display(U8G2_R0);
        u8g2Calls.clear();
        int pages = 0;
        display.firstPage();
        do {
            glyph_draw_u8g2(display, kLine, p.x_right, p.y_top);
            ++pages;
        } while (display.nextPage());
        EXPECT_EQ(pages, 8);
        EXPECT_EQ(DisplayPixels(*display.getU8g2()), expected);
        for (const u8g2_standin_call& c : u8g2Calls) {
            EXPECT_NE(c.kind, 'P') << "a pixel call";
            if (c.kind == 'H') {
                EXPECT_EQ(c.color, 1);
                // a page the line box does not reach is not drawn on
                EXPECT_LT(c.page * 8, p.y_top + glyph_line_height());
                EXPECT_GT(c.page * 8 + 8, p.y_top);
            }
        }
    }
    u8g2_standin_hook = nullptr;
}

// A line laid out once and drawn in every page draws as the line itself does, without the pages
// the line box does not reach.
TEST(FirmwareAdapters, U8g2DrawsALaidOutLineInEveryPage) {
    u8g2_standin_hook = [](const u8g2_standin_call* call) { u8g2Calls.push_back(*call); };
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(std::to_string(p.x_right) + "," + std::to_string(p.y_top));
        glyph_laid_line line;
        ASSERT_EQ(glyph_layout(kLine, &line), glyph_text_width(kLine));
        U8G2_SSD1306_128X64_NONAME_1_HW_I2C display(U8G2_R0);
        u8g2Calls.clear();
        display.firstPage();
        do {
            EXPECT_EQ(glyph_draw_u8g2_laid(display, &line, p.x_right, p.y_top), line.width);
        } while (display.nextPage());
        EXPECT_EQ(DisplayPixels(*display.getU8g2()), Clipped(PlotPixels(p.x_right, p.y_top), 128, 64));
        for (const u8g2_standin_call& c : u8g2Calls)
            if (c.kind == 'H') {
                EXPECT_LT(c.page * 8, p.y_top + glyph_line_height());
                EXPECT_GT(c.page * 8 + 8, p.y_top);
            }
    }
    u8g2_standin_hook = nullptr;
}

// The draw colour is u8g2's own: colour 0 clears the line's pixels out of a filled buffer.
TEST(FirmwareAdapters, U8g2DrawsInTheCurrentColour) {
    u8g2_t u8g2;
    u8g2_Setup_ssd1306_i2c_128x64_noname_f(&u8g2, U8G2_R0, nullptr, nullptr);
    u8g2_DrawBox(&u8g2, 0, 0, 128, 64);
    u8g2_SetDrawColor(&u8g2, 0);
    glyph_draw_u8g2(&u8g2, kLine, 127, 2);
    u8g2_SendBuffer(&u8g2);
    const Pixels ink = Clipped(PlotPixels(127, 2), 128, 64);
    const Pixels set = DisplayPixels(u8g2);
    EXPECT_EQ(set.size(), std::size_t(128 * 64) - ink.size());
    for (const auto& pixel : ink)
        EXPECT_EQ(set.count(pixel), 0u);
}

// The box forms lay the text out as the box routine does and draw its pixels: on the page
// buffer, on the graphics object in runs inside one write, on u8g2 in page mode.
TEST(FirmwareAdapters, BoxFormsDrawTheBoxRoutinesPixels) {
    // two paragraphs, the second too long for the box: it ends with the ellipsis
    const char text[] =
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7\n"
        "\xd8\xae\xdb\x8c\xd9\x84\xdb\x8c \xd9\x85\xd9\x85\xd9\x86\xd9\x88\xd9\x86\xd9\x85 "
        "Qt 6 \xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b (\xdb\xb1\xdb\xb2) \xd8\xae\xdb\x8c\xd9\x84\xdb\x8c";
    struct Box {
        int x_left, y_top, width, height;
        unsigned flags;
    };
    const Box boxes[] = {
        {4, 2, 100, 60, GLYPH_ALIGN_RIGHT | GLYPH_ELLIPSIS},
        {-20, -5, 90, 40, GLYPH_ALIGN_CENTER}, // across the top left corner
        {60, 30, 100, 50, GLYPH_ALIGN_LEFT},   // across the right and the bottom
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::to_string(b.x_left) + "," + std::to_string(b.y_top));
        Pixels ink;
        const std::size_t next =
            glyph_draw_box(text, b.x_left, b.y_top, b.width, b.height, b.flags, AddPixel, &ink);
        ASSERT_FALSE(ink.empty());
        const Pixels expected = Clipped(ink, 128, 64);

        std::vector<unsigned char> buffer(128 * 8, 0);
        EXPECT_EQ(
            glyph_draw_pages_box(buffer.data(), 128, 64, text, b.x_left, b.y_top, b.width, b.height, b.flags),
            next);
        Pixels set;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                if (buffer[std::size_t(x + (y / 8) * 128)] >> (y % 8) & 1)
                    set.insert({x, y});
        EXPECT_EQ(set, expected);

        Adafruit_ST7789 tft(10, 9, 8);
        tft.init(64, 128);
        tft.setRotation(1); // 128 x 64, as the others
        gfxCalls.clear();
        Adafruit_GFX_standin_hook() = [](const Adafruit_GFX_StandinCall& call) { gfxCalls.push_back(call); };
        EXPECT_EQ(glyph_draw_gfx_box(tft, text, b.x_left, b.y_top, b.width, b.height, b.flags, ST77XX_RED),
                  next);
        Adafruit_GFX_standin_hook() = nullptr;
        ASSERT_GE(gfxCalls.size(), 2u);
        EXPECT_EQ(gfxCalls.front().kind, 'S');
        EXPECT_EQ(gfxCalls.back().kind, 'E');
        Pixels drawn;
        std::size_t pixels = 0;
        for (std::size_t i = 1; i + 1 < gfxCalls.size(); ++i) {
            ASSERT_EQ(gfxCalls[i].kind, 'H');
            EXPECT_EQ(gfxCalls[i].color, ST77XX_RED);
            pixels += std::size_t(gfxCalls[i].w);
            for (int x = gfxCalls[i].x; x < gfxCalls[i].x + gfxCalls[i].w; ++x)
                drawn.insert({x, gfxCalls[i].y});
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_LT(gfxCalls.size() - 2, pixels) << "runs, not pixels";

        U8G2_SSD1306_128X64_NONAME_1_HW_I2C display(U8G2_R0);
        display.firstPage();
        do {
            EXPECT_EQ(glyph_draw_u8g2_box(display, text, b.x_left, b.y_top, b.width, b.height, b.flags),
                      next);
        } while (display.nextPage());
        EXPECT_EQ(DisplayPixels(*display.getU8g2()), expected);
    }
}

} // namespace
