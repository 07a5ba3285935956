// The extraction with a real Persian font, drawn by Qt's text layout.

#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "raster/ink_scans.h"
#include "raster/qt_text_drawer.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

// Fonts the set-up installs: Nazli (fonts-farsiweb) and DejaVu Sans (fonts-dejavu-core).
const char* const kFaces[] = {"Nazli", "DejaVu Sans"};

// Each test of this class runs once for each face in kFaces, on a new fixture, so no drawing or
// state carries over from one test or face to the next.
class RealFontTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // face being there and not on a substitute that Qt would choose silently.
        if (!QFontDatabase::families().contains(GetParam()))
            GTEST_FAIL() << GetParam() << " is not installed; scripts/setup.sh installs it";
        state.CurrentFont = FontSpec{GetParam(), 24};
    }

    // Looks only at columns 0 to min(width, 100) - 1 and at the band's rows, both ends included. A
    // width of 130 is searched up to column 99, and a width of 0 gives false at once.
    bool HasInkInBand(const Raster& form, std::int32_t width) const {
        for (int x = 0; x < std::min(width, 100); ++x)
            for (int y = state.BandTop; y <= state.BandBottom; ++y)
                if (form.isInk(x, y))
                    return true;
        return false;
    }

    QtTextDrawer drawer;
    ExtractionState state;
    GlyphRasters rasters;
};

TEST_P(RealFontTest, HehGivesFourFormsOnOneBand) {
    RunExtraction(state, rasters, drawer, RunInputs{});
    EXPECT_LT(state.BandTop, state.BandBottom);
    EXPECT_GT(state.JoinWidth, 0);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_GT(state.FormWidth[std::size_t(k)], 0);
        EXPECT_TRUE(HasInkInBand(rasters.forms[std::size_t(k)], state.FormWidth[std::size_t(k)]));
    }
    // Rows outside the band stay white.
    for (const Raster& form : rasters.forms)
        for (int x = 0; x < 100; ++x) {
            // The two guards keep the neighbouring row inside 0 to 99: a band that starts at row 0
            // has no row above it to check, and one that ends at row 99 has none below.
            if (state.BandTop > 0) {
                EXPECT_FALSE(form.isInk(x, state.BandTop - 1));
            }
            if (state.BandBottom < 99) {
                EXPECT_FALSE(form.isInk(x, state.BandBottom + 1));
            }
        }
}

TEST_P(RealFontTest, ArabicRunsRightToLeft) {
    // Alef, blanks, meem: the tall alef must land at the right end, meem at the left.
    Raster& scratch = rasters.scratch;
    scratch.setDrawingFont(*state.CurrentFont);
    drawer.DrawString(scratch, "\xC7   \xE3");
    const int left = LeftmostInkColumn(scratch);
    const int right = RightmostInkColumn(scratch);
    // The spread has to exceed 10 columns, so that the two halves compared below hold different
    // letters and not two parts of one.
    ASSERT_GT(right - left, 10);
    // Gives the first row from the top with ink in the columns from and to, both included. A range
    // without ink gives 100, below every real row, so an empty right half fails the comparison.
    auto topInkIn = [&](int from, int to) {
        for (int y = 0; y < 100; ++y)
            for (int x = from; x <= to; ++x)
                if (scratch.isInk(x, y))
                    return y;
        return 100;
    };
    const int mid = (left + right) / 2;
    // Rows count downwards, so the taller letter has the smaller number. With ink from column 10
    // to 50 the halves are 30 to 50 and 10 to 30.
    EXPECT_LT(topInkIn(mid, right), topInkIn(left, mid));
}

TEST_P(RealFontTest, TheSameRunGivesTheSameTexts) {
    RunExtraction(state, rasters, drawer, RunInputs{});
    const auto first = ExportGlyphData(state, rasters, "\xE5");
    // The run on another letter changes the state and rasters in between, so anything it left
    // behind would show in the third run's texts.
    RunInputs other;
    other.letter = '\xD3'; // seen, a wide letter
    RunExtraction(state, rasters, drawer, other);
    RunExtraction(state, rasters, drawer, RunInputs{});
    EXPECT_EQ(ExportGlyphData(state, rasters, "\xE5"), first);
}

TEST_P(RealFontTest, TheTextCellIsPaintedWhite) {
    Raster& scratch = rasters.scratch;
    // Starting from black, a white pixel can only come from DrawString painting its cell. Column
    // 200 is beyond the cell of a single blank and has to stay black.
    scratch.image().fill(Qt::black);
    scratch.setDrawingFont(*state.CurrentFont);
    drawer.DrawString(scratch, " ");
    EXPECT_EQ(scratch.pixel(0, 0), kWhite);
    EXPECT_EQ(scratch.pixel(0, 20), kWhite);
    EXPECT_EQ(scratch.pixel(200, 0), kBlack);
}

TEST_P(RealFontTest, DrawsInTheFontColourWithoutSmoothing) {
    state.CurrentFont->colour = 0x000000FFu; // red
    Raster& scratch = rasters.scratch;
    scratch.setDrawingFont(*state.CurrentFont);
    drawer.DrawString(scratch, "\xE5\xD1");
    int red = 0;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < 100; ++x) {
            const Colour c = scratch.pixel(x, y);
            // Smoothing would mix ink and background into a third colour, such as 0x008080FF, and
            // the first such pixel ends the test.
            ASSERT_TRUE(c == kWhite || c == 0x000000FFu) << std::hex << c;
            red += c != kWhite;
        }
    // An entirely white raster would pass the loop above, so some red has to be found too.
    EXPECT_GT(red, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, RealFontTest, ::testing::ValuesIn(kFaces));

} // namespace
} // namespace glyfora
