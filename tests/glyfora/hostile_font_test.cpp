// The extraction run on fonts that break what it takes for granted: a face without Arabic
// letters, white ink, the largest and the smallest size, a symbol face, a family that is not
// installed. The run goes through, the letters the face lacks are told, a drawing without ink
// gives scans of 0 and widths that follow from them, and nothing is cut outside a form's
// columns and the band, however far the drawings reach.

#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "raster/ink_scans.h"
#include "raster/qt_text_drawer.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace glyfora {
namespace {

// What a run on heh draws besides the letter: alef with madda and meem for the band, and reh.
const std::string kReferenceAndReh = "\xC2\xE3\xD1";

constexpr Colour kWhiteInk = 0x00FFFFFFu;
const char* const kAbsentFamily = "Glyfora Absent Face";

struct HostileFont {
    const char* name;
    FontSpec font;
    char letter;
    bool lacksLetters;    // the face draws none of the run's letters
    bool leavesNoInk;     // no drawing of the run holds any ink
    bool reachesPast99;   // three letters in a row reach beyond column 99
    bool reachesPastBand; // and beyond the rows of the band
};

// Printed by its name, so that the test names CTest lists stay the same from run to run.
void PrintTo(const HostileFont& c, std::ostream* out) {
    *out << c.name;
}

const HostileFont kHostileFonts[] = {
    {"NoArabicLetters", {"DejaVu Serif", 24}, '\xE5', true, false, false, false},
    {"WhiteInk", {"Nazli", 24, false, false, false, false, kWhiteInk}, '\xE5', false, true, false, false},
    {"Largest", {"Nazli", 48, true}, '\xD3', false, false, true, false},
    {"LargestDejaVuSans", {"DejaVu Sans", 48}, '\xD4', false, false, true, true},
    {"Smallest", {"Nazli", 1}, '\xE5', false, true, false, false},
    {"Symbol", {"OpenSymbol", 24}, '\xE5', true, false, false, false},
};

bool HasInkFrom(const Raster& r, int firstX) {
    for (int y = 0; y < r.height(); ++y)
        for (int x = firstX; x < r.width(); ++x)
            if (r.isInk(x, y))
                return true;
    return false;
}

bool HasInkOutsideRows(const Raster& r, int top, int bottom) {
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if ((y < top || y > bottom) && r.isInk(x, y))
                return true;
    return false;
}

class HostileFontTest : public testing::TestWithParam<HostileFont> {
  protected:
    void SetUp() override {
        if (!QFontDatabase::families().contains(GetParam().font.family.c_str()))
            GTEST_FAIL() << GetParam().font.family << " is not installed; scripts/setup.sh installs it";
        state.CurrentFont = GetParam().font;
        in.letter = GetParam().letter;
        in.calibration = "1";
    }

    QtTextDrawer drawer;
    ExtractionState state;
    GlyphRasters rasters;
    RunInputs in;
};

TEST_P(HostileFontTest, TheRunGoesThroughAndCutsOnlyInsideEachFormAndTheBand) {
    const HostileFont& h = GetParam();
    const std::string drawn = h.letter + kReferenceAndReh;
    rasters.scratch.setDrawingFont(h.font);
    EXPECT_EQ(drawer.MissingCharacters(rasters.scratch, drawn), h.lacksLetters ? drawn : "");

    ASSERT_NO_THROW(RunExtraction(state, rasters, drawer, in));

    if (h.leavesNoInk) {
        // Every scan gives 0: the band is row 0 and the widths follow from the arithmetic alone.
        EXPECT_EQ(state.BandTop, 0);
        EXPECT_EQ(state.BandBottom, 0);
        EXPECT_EQ(state.JoinWidth, 2); // 0 - 0 + 1, plus the calibration 1
        const auto& w = state.FormWidth;
        EXPECT_EQ(w[0], 1 - state.JoinWidth);
        EXPECT_EQ(w[1], 1 - w[0] - state.JoinWidth);
        EXPECT_EQ(w[2], 1 - w[0] - w[1]);
        EXPECT_EQ(w[3], 1 - state.JoinWidth);
        for (const Raster& form : rasters.forms)
            EXPECT_FALSE(HasInkFrom(form, 0));
    } else {
        EXPECT_LT(state.BandTop, state.BandBottom);
    }

    // Form k holds ink only in its own columns 0 .. width - 1 and in the band's rows.
    for (std::size_t k = 0; k < rasters.forms.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const Raster& form = rasters.forms[k];
        EXPECT_FALSE(HasInkFrom(form, std::max(state.FormWidth[k], 0)));
        EXPECT_FALSE(HasInkOutsideRows(form, state.BandTop, state.BandBottom));
    }
    const auto texts = ExportGlyphData(state, rasters, std::string(1, h.letter));
    for (std::size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(texts[k].rfind("\r\n"), 8u) << k + 1;

    // The case is what it says: the final form's drawing reaches where no cut may go.
    ClearScratch(rasters.scratch);
    drawer.DrawString(rasters.scratch, std::string(3, h.letter));
    EXPECT_EQ(HasInkFrom(rasters.scratch, 100), h.reachesPast99);
    EXPECT_EQ(HasInkOutsideRows(rasters.scratch, state.BandTop, state.BandBottom), h.reachesPastBand);
}

INSTANTIATE_TEST_SUITE_P(Fonts, HostileFontTest, testing::ValuesIn(kHostileFonts),
                         [](const testing::TestParamInfo<HostileFont>& info) { return info.param.name; });

TEST(AbsentFamily, IsDrawnInTheFaceThatFontconfigPutsInItsPlace) {
    ASSERT_FALSE(QFontDatabase::families().contains(kAbsentFamily));
    const FontSpec absent{kAbsentFamily, 24};
    const std::string substitute = QFontInfo(QtTextDrawer::ToQFont(absent)).family().toStdString();
    ASSERT_NE(substitute, kAbsentFamily);

    QtTextDrawer drawer;
    ExtractionState asked, given;
    asked.CurrentFont = absent;
    given.CurrentFont = FontSpec{substitute, 24};
    GlyphRasters askedRasters, givenRasters;
    RunExtraction(asked, askedRasters, drawer, RunInputs{});
    RunExtraction(given, givenRasters, drawer, RunInputs{});
    EXPECT_EQ(asked.BandTop, given.BandTop);
    EXPECT_EQ(asked.BandBottom, given.BandBottom);
    EXPECT_EQ(asked.FormWidth, given.FormWidth);
    EXPECT_EQ(ExportGlyphData(asked, askedRasters, "\xE5"), ExportGlyphData(given, givenRasters, "\xE5"));

    // Missing letters are those of the substitute.
    askedRasters.scratch.setDrawingFont(absent);
    givenRasters.scratch.setDrawingFont(*given.CurrentFont);
    const std::string drawn = "\xE5" + kReferenceAndReh;
    EXPECT_EQ(drawer.MissingCharacters(askedRasters.scratch, drawn),
              drawer.MissingCharacters(givenRasters.scratch, drawn));
}

} // namespace
} // namespace glyfora
