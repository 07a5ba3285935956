/*
 * Checks a raster's pixel access, the scans that find ink in it and the functions that whiten it.
 * The tests set a few pixels on a white raster and compare what the scans report. The scans over a
 * fixed window answer 0 when they find nothing, while InkColumnsInRows and InkBoxOf return an
 * empty optional.
 */
#include "raster/ink_scans.h"
#include "raster/raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyfora {
namespace {

struct Point {
    int x, y;
};

struct ScanCase {
    const char* name;
    std::vector<Point> ink;
    // A 0 is ambiguous: it stands for ink in column or row 0 as well as for no ink in the window.
    int rightmost, leftmost, top, bottom;
};

// The column scans look at the square of columns 0 to 99, the row scans further right. In the last
// case the pixel at (300, 95) therefore sets the bottom row to 95, while the rightmost column
// stays 80.
TEST(InkScans, FindTheOutermostInkInTheirWindows) {
    const ScanCase cases[] = {
        {"white raster", {}, 0, 0, 0, 0},
        {"single pixel", {{37, 52}}, 37, 37, 52, 52},
        {"beyond the square window", {{150, 20}}, 0, 0, 20, 20},
        {"beyond the wide window", {{397, 20}}, 0, 0, 0, 0},
        {"corners of the square", {{0, 0}, {99, 99}}, 99, 0, 0, 99},
        {"spread out", {{10, 90}, {60, 5}, {80, 40}, {300, 95}}, 80, 10, 5, 95},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        Raster scratch(kScratchWidth, kScratchHeight);
        for (Point p : c.ink)
            scratch.setPixel(p.x, p.y, kBlack);
        EXPECT_EQ(RightmostInkColumn(scratch), c.rightmost);
        EXPECT_EQ(LeftmostInkColumn(scratch), c.leftmost);
        EXPECT_EQ(TopInkRow(scratch), c.top);
        EXPECT_EQ(BottomInkRow(scratch), c.bottom);
    }
}

// The scans over a whole raster: the ink of a row, the columns of a band of rows, the box of an
// image; a pixel at the last column counts too.
TEST(InkScans, WholeRasterScansCountAndBoundTheInk) {
    // The band's rows are both included. Where the optional is empty the test puts -1, which no
    // real column or row can be, so ink at 0 stays distinct from no ink.
    const struct {
        const char* name;
        std::vector<Point> ink;
        int row, inRow;                           // the ink pixels in that row
        int bandTop, bandBottom, left, right;     // -1: no ink in the band
        int boxLeft, boxTop, boxRight, boxBottom; // -1: no ink at all
    } cases[] = {
        {"white raster", {}, 5, 0, 0, 99, -1, -1, -1, -1, -1, -1},
        {"one pixel", {{37, 52}}, 52, 1, 50, 60, 37, 37, 37, 52, 37, 52},
        {"outside the band", {{37, 52}}, 52, 1, 0, 10, -1, -1, 37, 52, 37, 52},
        {"the far corners", {{0, 0}, {499, 99}, {250, 99}}, 99, 2, 0, 99, 0, 499, 0, 0, 499, 99},
        {"a run in a row", {{10, 7}, {11, 7}, {12, 7}, {300, 40}}, 7, 3, 5, 8, 10, 12, 10, 7, 300, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(500, 100);
        r.fillWhite();
        for (const Point& p : c.ink)
            r.setPixel(p.x, p.y, kBlack);
        EXPECT_EQ(InkPixelsInRow(r, c.row), c.inRow);
        const std::optional<InkColumns> band = InkColumnsInRows(r, c.bandTop, c.bandBottom);
        EXPECT_EQ(band ? band->leftmost : -1, c.left);
        EXPECT_EQ(band ? band->rightmost : -1, c.right);
        // The box takes in the whole image whatever the band, so a pixel at (37, 52) has a box
        // even when rows 0 to 10 hold nothing.
        const std::optional<InkBox> box = InkBoxOf(r.image());
        EXPECT_EQ(box ? box->left : -1, c.boxLeft);
        EXPECT_EQ(box ? box->top : -1, c.boxTop);
        EXPECT_EQ(box ? box->right : -1, c.boxRight);
        EXPECT_EQ(box ? box->bottom : -1, c.boxBottom);
    }
}

// One step off white in a single channel is enough, so the faintest antialiased edge would count
// as ink.
TEST(InkScans, AnythingButExactWhiteIsInk) {
    Raster scratch(kScratchWidth, kScratchHeight);
    scratch.setPixel(42, 17, MakeColour(255, 255, 254));
    EXPECT_EQ(LeftmostInkColumn(scratch), 42);
    EXPECT_EQ(TopInkRow(scratch), 17);
    EXPECT_TRUE(IsInk(MakeColour(254, 255, 255)));
    EXPECT_FALSE(IsInk(kWhite));
}

// A read outside the raster gives kInvalidColour, which is not white. Columns 0 to 49 are white
// here, so the leftmost ink is 50 and the rightmost is the window's last column, 99.
TEST(InkScans, ReadsOutsideASmallRasterCountAsInk) {
    // A raster narrower than the square window: column 50 lies outside, so it is ink.
    Raster small(50, 100);
    EXPECT_EQ(RightmostInkColumn(small), 99);
    EXPECT_EQ(LeftmostInkColumn(small), 50);
}

TEST(Raster, ConvertsColourValuesAtItsEdge) {
    Raster r(3, 2);
    EXPECT_EQ(r.pixel(0, 0), kWhite);
    // A Colour keeps red in its lowest byte, the reverse of Qt's order; the qRed and qBlue checks
    // below would fail if the conversion swapped them.
    const Colour orange = 0x000080FFu; // red FF, green 80, blue 00
    r.setPixel(2, 1, orange);
    EXPECT_EQ(r.pixel(2, 1), orange);
    EXPECT_EQ(qRed(r.image().pixel(2, 1)), 0xFF);
    EXPECT_EQ(qGreen(r.image().pixel(2, 1)), 0x80);
    EXPECT_EQ(qBlue(r.image().pixel(2, 1)), 0x00);

    EXPECT_EQ(r.pixel(-1, 0), kInvalidColour);
    EXPECT_EQ(r.pixel(3, 0), kInvalidColour);
    EXPECT_EQ(r.pixel(0, 2), kInvalidColour);
    r.setPixel(3, 0, kBlack); // no effect, no crash
    // Writing the invalid colour leaves the pixel as it was, so a value read outside a raster
    // can't be stored in one.
    r.setPixel(0, 0, kInvalidColour);
    EXPECT_EQ(r.pixel(0, 0), kWhite);
}

TEST(Clears, ClearScratchWhitensTheWholeRaster) {
    Raster scratch(kScratchWidth, kScratchHeight);
    // This pixel lies right of the square window, so a clear limited to columns 0 to 99 would
    // leave it behind.
    scratch.setPixel(120, 10, kBlack);
    scratch.setPixel(5, 5, kBlack);
    ClearScratch(scratch);
    EXPECT_EQ(TopInkRow(scratch), 0);
    EXPECT_EQ(scratch.pixel(120, 10), kWhite);
    EXPECT_EQ(scratch.pixel(5, 5), kWhite);
}

TEST(Clears, ClearFormImagesWhitensAllFour) {
    FormImages forms{Raster(100, 100), Raster(100, 100), Raster(100, 100), Raster(100, 100)};
    // Each image gets its ink at a different place, (99, 0) in the first and (96, 3) in the
    // fourth, starting at the last column.
    for (int k = 0; k < 4; ++k)
        forms[std::size_t(k)].setPixel(99 - k, k, kBlack);
    ClearFormImages(forms);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(forms[std::size_t(k)].pixel(99 - k, k), kWhite);
}

} // namespace
} // namespace glyfora
