/*
 * Checks the text a form's raster is written out as: a line with the form number and the letter's
 * byte, then a data line with width and row count in hex, followed by the pixel bytes row by row.
 * Column 0 is the lowest bit of a row's first byte. Helpers build rasters with ink at chosen
 * places, and the results are compared with literal strings. Hex2 and BytesPerRow are pinned on
 * their own first, because the length test builds its expectation from them.
 */
#include "extract/glyph_data_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyfora {
namespace {

struct Point {
    int x, y;
};

// Relies on a new raster being white, so that the listed points are its only ink.
Raster FormWith(const std::vector<Point>& ink) {
    Raster r(kFormImageSize, kFormImageSize);
    for (Point p : ink)
        r.setPixel(p.x, p.y, kBlack);
    return r;
}

// Ink in columns 0..width-1 of every row.
Raster InkColumns(int width) {
    Raster r(kFormImageSize, kFormImageSize);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < kFormImageSize; ++y)
            r.setPixel(x, y, kBlack);
    return r;
}

// Ink everywhere, so that a byte written where none belongs, or a bit read past the edge, shows in
// the text.
Raster Black() {
    Raster r(kFormImageSize, kFormImageSize);
    r.image().fill(Qt::black);
    return r;
}

// Two digits are a minimum, not a limit: 300 gives 12C. The cast below turns -8 into FFFFFFF8.
TEST(Hex2, PadsToTwoDigitsAndShowsNegativesUnsigned) {
    const struct {
        std::int32_t n;
        const char* text;
    } cases[] = {{0, "00"}, {10, "0A"}, {255, "FF"}, {300, "12C"}, {-1, "FFFFFFFF"}, {-8, "FFFFFFF8"}};
    for (const auto& c : cases)
        EXPECT_EQ(Hex2(static_cast<std::uint32_t>(c.n)), c.text) << c.n;
}

// The values follow w / 8 cut toward zero, plus one when a remainder is left: -9 gives -1 + 1 = 0,
// and -1 gives 0 + 1 = 1.
TEST(BytesPerRow, TruncatesTowardZero) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},  {1, 1},  {8, 1},   {9, 2},  {100, 13},
                                                           {-1, 1}, {-7, 1}, {-8, -1}, {-9, 0}, {-16, -2}};
    for (auto [w, b] : cases)
        EXPECT_EQ(BytesPerRow(w), b) << w;
}

TEST(GlyphDataText, LaysOutHeaderAndRows) {
    const struct {
        const char* name;
        int form;
        // Both band rows are included, so 5 to 7 is three rows and 5 to 4 is none.
        std::int32_t width, bandTop, bandBottom;
        Raster image;
        std::string text;
    } cases[] = {
        {"heh, 12 wide, 3 rows", 1, 12, 5, 7, FormWith({{0, 5}, {11, 7}}),
         "'char=1\xE5\r\ndata &0C,&03,&01,&00,&00,&00,&00,&08"},
        {"8 wide: one byte a row", 2, 8, 0, 1, FormWith({{7, 0}}), "'char=2\xE5\r\ndata &08,&02,&80,&00"},
        {"9 wide: the second byte holds bit 0 only", 3, 9, 0, 0, InkColumns(9),
         "'char=3\xE5\r\ndata &09,&01,&FF,&01"},
        {"white band", 4, 16, 40, 41, FormWith({{3, 39}, {3, 42}}),
         "'char=4\xE5\r\ndata &10,&02,&00,&00,&00,&00"},
        {"zero width: one comma per row boundary", 1, 0, 10, 13, Black(), "'char=1\xE5\r\ndata &00,&04,,,"},
        {"-1 wide still reads columns 0-7", 1, -1, 0, 1, FormWith({{0, 0}, {7, 1}}),
         "'char=1\xE5\r\ndata &FFFFFFFF,&02,&01,&80"},
        {"-8 wide has no bytes", 1, -8, 0, 2, Black(), "'char=1\xE5\r\ndata &FFFFFFF8,&03,,"},
        {"empty band", 1, 8, 5, 4, Black(), "'char=1\xE5\r\ndata &08,&00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlyphDataText(c.form, "\xE5", c.width, c.bandTop, c.bandBottom, c.image), c.text);
    }
}

TEST(GlyphDataText, PixelsBeyondTheRightEdgeAreWhite) {
    // 100 wide: the 13th byte of each row covers columns 96-103, of which 100-103 lie outside.
    const std::string text = GlyphDataText(1, "\xE5", 100, 0, 0, Black());
    EXPECT_EQ(text, "'char=1\xE5\r\ndata &64,&01,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&FF,&0F");
}

TEST(GlyphDataText, LengthFollowsFromWidthAndHeight) {
    for (std::int32_t w : {1, 7, 8, 9, 55, 96, 97, 100}) {
        // The header below spells this height as &11, so the two must change together.
        const std::int32_t h = 17;
        const std::string text = GlyphDataText(2, "\xE5", w, 20, 20 + h - 1, Black());
        const std::string header = "'char=2\xE5\r\ndata &" + Hex2(std::uint32_t(w)) + ",&11";
        const std::size_t bytes = std::size_t(BytesPerRow(w)) * std::size_t(h);
        // Every byte is "&XX" and a comma stands before each one.
        EXPECT_EQ(text.size(), header.size() + bytes * 4) << w;
        // The form number and letter take the first 8 characters; searching from the end also
        // shows that no line break follows in the data.
        EXPECT_EQ(text.rfind("\r\n"), 8u);
    }
}

TEST(ExportGlyphData, WritesAllFourFormsInOrder) {
    ExtractionState state;
    // With a band of one row and widths up to 4, each form has a single byte, and only the third
    // has ink.
    state.BandTop = 3;
    state.BandBottom = 3;
    state.FormWidth = {1, 2, 3, 4};
    GlyphRasters rasters;
    rasters.forms[2].setPixel(0, 3, kBlack);
    const auto texts = ExportGlyphData(state, rasters, "\xD1");
    EXPECT_EQ(texts[0], "'char=1\xD1\r\ndata &01,&01,&00");
    EXPECT_EQ(texts[1], "'char=2\xD1\r\ndata &02,&01,&00");
    EXPECT_EQ(texts[2], "'char=3\xD1\r\ndata &03,&01,&01");
    EXPECT_EQ(texts[3], "'char=4\xD1\r\ndata &04,&01,&00");
}

} // namespace
} // namespace glyfora
