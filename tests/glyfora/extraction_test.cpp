#include "block_drawer.h"

#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "extract/integer_conversion.h"

#include <gtest/gtest.h>

namespace glyfora {
namespace {

using test_support::Block;
using test_support::BlockDrawer;

constexpr char kHeh = '\xE5';
constexpr char kAlefMadda = '\xC2';
constexpr char kMeem = '\xE3';
constexpr char kWide = 'W';

constexpr Colour kLetterInk = 0x00112233u;
constexpr Colour kRehInk = 0x00445566u;

class ExtractionTest : public ::testing::Test {
  protected:
    ExtractionTest() {
        drawer.blocks[kAlefMadda] = {4, 10, 40, kBlack}; // the tallest letter
        drawer.blocks[kMeem] = {8, 30, 70, kBlack};      // the deepest
        drawer.blocks[JoiningLetter] = {6, 25, 50, kRehInk};
        drawer.blocks[kHeh] = {10, 20, 80, kLetterInk}; // reaches below the band
        drawer.blocks[kWide] = {130, 0, 99, kBlack};    // ink far right of column 99
        state.CurrentFont = FontSpec{"Test", 12};
    }

    void Run(const std::string& calibration, char letter = kHeh) {
        RunInputs in;
        in.letter = letter;
        in.calibration = calibration;
        RunExtraction(state, rasters, drawer, in);
    }

    BlockDrawer drawer;
    ExtractionState state;
    GlyphRasters rasters;
};

TEST_F(ExtractionTest, BandAndJoinWidthComeFromTheReferenceDrawings) {
    Run("0");
    EXPECT_EQ(state.BandTop, 10);
    EXPECT_EQ(state.BandBottom, 70);
    EXPECT_EQ(state.BandHeight(), 61);
    EXPECT_EQ(state.JoinWidth, 6);
    EXPECT_EQ(drawer.drawings, 6);
}

TEST_F(ExtractionTest, CalibrationShiftsEachFormAsTheLayoutImplies) {
    // Heh is 10 wide and reh 6. Calibration 0 cuts each form exactly; +2 takes two columns off
    // the left of form 1, moves form 2 two columns right, widens form 3 and narrows form 4 on
    // their right sides.
    const struct {
        const char* calibration;
        std::array<std::int32_t, 4> widths;
    } cases[] = {
        {"0", {10, 10, 10, 10}},
        {"2", {8, 10, 12, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calibration);
        Run(c.calibration);
        EXPECT_EQ(state.FormWidth, c.widths);
    }
}

TEST_F(ExtractionTest, FormsAreCutAtTheirOffsetsOnTheBand) {
    Run("0");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        const Raster& form = rasters.forms[std::size_t(k)];
        // Within the band the letter's ink fills columns 0-9, and nothing of reh came along.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) {
                const bool letter = x < 10 && y >= 20 && y <= 70;
                ASSERT_EQ(form.pixel(x, y), letter ? kLetterInk : kWhite) << x << "," << y;
            }
    }
}

TEST_F(ExtractionTest, CalibrationOfTwoCutsFormTwoTwoColumnsFurtherRight) {
    Run("2");
    // Form 2 starts at column 8 of the drawing c + c + reh, where reh's block ended at 5:
    // columns 8..17 are letter ink 6..15 and 16..17 of the right-hand letter.
    const Raster& form2 = rasters.forms[1];
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(form2.pixel(x, 30), kLetterInk) << x;
    EXPECT_EQ(form2.pixel(10, 30), kWhite);
    // Form 3 takes two columns of its neighbour.
    EXPECT_EQ(rasters.forms[2].pixel(11, 30), kLetterInk);
}

TEST_F(ExtractionTest, AnInvalidCalibrationStopsAfterTheBandAndJoinWidth) {
    Run("0");
    const Raster before = rasters.forms[0];
    const auto widthsBefore = state.FormWidth;
    state.BandTop = state.BandBottom = state.JoinWidth = -99;
    try {
        Run("a");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'a' is not a valid integer value");
    }
    EXPECT_EQ(state.BandTop, 10);
    EXPECT_EQ(state.BandBottom, 70);
    EXPECT_EQ(state.JoinWidth, 6); // uncalibrated
    EXPECT_EQ(state.FormWidth, widthsBefore);
    EXPECT_EQ(rasters.forms[0].image(), before.image()); // not cleared
}

TEST_F(ExtractionTest, ARunDependsOnlyOnItsInputs) {
    Run("0");
    const auto first = ExportGlyphData(state, rasters, std::string(1, kHeh));
    // A wide drawing leaves ink far right of column 99, inside the top and bottom scans' window.
    Run("0", kWide);
    Run("0");
    EXPECT_EQ(ExportGlyphData(state, rasters, std::string(1, kHeh)), first);
    EXPECT_EQ(state.BandTop, 10);
}

TEST_F(ExtractionTest, InkBeyondColumn99IsNotMeasured) {
    Run("0", kWide);
    // c + reh is 136 wide: the right scan stops at 99.
    EXPECT_EQ(state.FormWidth[0], 99 - 6 + 1);
}

TEST_F(ExtractionTest, AnEmptyReferenceGivesABandOfRowZero) {
    drawer.blocks[' '] = {5, 0, -1, kBlack}; // a blank: no ink
    RunInputs in;
    in.top = " ";
    in.bottom = "";
    RunExtraction(state, rasters, drawer, in);
    EXPECT_EQ(state.BandTop, 0);
    EXPECT_EQ(state.BandBottom, 0);
    EXPECT_EQ(state.BandHeight(), 1);
}

TEST_F(ExtractionTest, WithoutAFontThereIsNoRun) {
    state.CurrentFont.reset();
    EXPECT_THROW(Run("0"), std::logic_error);
    EXPECT_EQ(drawer.drawings, 0);
}

TEST_F(ExtractionTest, HugeCalibrationsWrapInsteadOfOverflowing) {
    Run("2147483647");
    EXPECT_EQ(state.JoinWidth, std::int32_t(0x80000005u)); // 6 + (2^31 - 1), wrapped
    // The cut of form 1 then starts far left of the drawing and is empty.
    EXPECT_EQ(rasters.forms[0].pixel(0, 30), kWhite);
}

} // namespace
} // namespace glyfora
