// Fonts that break what a run takes for granted, accepted in the real window: a face without
// Arabic letters, white ink, the largest and the smallest size, a symbol face and a family that
// is not installed. The window goes on, its memos hold the data texts of the run, and the status
// bar tells what went wrong, in Persian and English, until a usable font clears it.

#include "main_window_fixture.h"

#include "extract/glyph_data_text.h"
#include "raster/qt_text_drawer.h"

#include <QFontDatabase>
#include <QRawFont>

namespace glyfora {
namespace {

// The letters a run on heh draws with the fields as they start: heh, alef with madda, meem, reh.
const char* const kDrawnLetters[] = {"ه", "آ", "م", "ر"};

// Whether the face a font falls on draws every letter of a run on heh, asked of the face itself.
bool FaceDrawsTheRunsLetters(const FontSpec& font) {
    const QRawFont face = QRawFont::fromFont(QtTextDrawer::ToQFont(font));
    for (const char* letter : kDrawnLetters)
        if (!face.supportsCharacter(Utf8(letter).front()))
            return false;
    return true;
}

// Whether the status bar names the letters the face lacks.
enum class Lacks { No, Yes, AsTheSubstituteDoes };

struct HostileFont {
    const char* name;
    FontSpec font;
    const char* letter;
    Lacks lacksLetters;
    bool leavesNoInk; // the status bar says the letter left no ink
};

// Printed by its name, so that the test names CTest lists stay the same from run to run.
void PrintTo(const HostileFont& c, std::ostream* out) {
    *out << c.name;
}

constexpr Colour kWhiteInk = 0x00FFFFFFu;
const char* const kAbsentFamily = "Glyfora Absent Face";

const HostileFont kHostileFonts[] = {
    {"NoArabicLetters", {"DejaVu Serif", 24}, "ه", Lacks::Yes, false},
    {"WhiteInk", {"Nazli", 24, false, false, false, false, kWhiteInk}, "ه", Lacks::No, true},
    {"NoArabicLettersInWhite",
     {"DejaVu Serif", 24, false, false, false, false, kWhiteInk},
     "ه",
     Lacks::Yes,
     true},
    {"Largest", {"Nazli", 48, true}, "س", Lacks::No, false},
    {"LargestDejaVuSans", {"DejaVu Sans", 48}, "ش", Lacks::No, false},
    {"Smallest", {"Nazli", 1}, "ه", Lacks::No, true},
    {"Symbol", {"OpenSymbol", 24}, "ه", Lacks::Yes, false},
    // fontconfig puts another face in its place: whether letters are missing is the substitute's.
    {"NotInstalled", {kAbsentFamily, 24}, "ه", Lacks::AsTheSubstituteDoes, false},
};

class HostileFontTest : public MainWindowTest, public testing::WithParamInterface<HostileFont> {};

TEST_P(HostileFontTest, TheRunGoesOnAndTheStatusBarSaysWhatWentWrong) {
    const HostileFont& h = GetParam();
    if (h.font.family != kAbsentFamily && !QFontDatabase::families().contains(h.font.family.c_str()))
        GTEST_FAIL() << h.font.family << " is not installed; scripts/setup.sh installs it";
    accept(h.font);
    typeOver("Edit1", Utf8(h.letter));
    go();

    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(window.handlerRunner().depth(), 0);
    const ExtractionState& state = window.extractionState();
    const auto texts = ExportGlyphData(state, window.glyphRasters(), bytes("Edit1"));
    for (int k = 1; k <= kFormCount; ++k) {
        const std::size_t i = std::size_t(k - 1);
        EXPECT_EQ(memoBytes(k), texts[i]) << "Memo" << k;
        EXPECT_EQ(caption(("w" + std::to_string(k)).c_str()),
                  QStringLiteral("%1*%2").arg(state.FormWidth[i]).arg(state.BandHeight()));
    }

    const bool lacksLetters = h.lacksLetters == Lacks::AsTheSubstituteDoes ? !FaceDrawsTheRunsLetters(h.font)
                                                                           : h.lacksLetters == Lacks::Yes;
    const QString message = status();
    EXPECT_EQ(message.contains(Utf8("این فونت")) && message.contains("the font has no glyph"), lacksLetters)
        << message.toStdString();
    if (lacksLetters) {
        for (const char* letter : kDrawnLetters)
            EXPECT_TRUE(message.contains(Utf8(letter))) << letter;
    }
    EXPECT_EQ(message.contains(Utf8("حرف در این فونت هیچ جوهری ندارد")) &&
                  message.contains("the letter left no ink in this font"),
              h.leavesNoInk)
        << message.toStdString();

    // A font that draws the letters clears the message.
    accept(FontSpec{"Nazli", 24});
    go();
    EXPECT_TRUE(status().isEmpty()) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fonts, HostileFontTest, testing::ValuesIn(kHostileFonts),
                         [](const testing::TestParamInfo<HostileFont>& info) { return info.param.name; });

} // namespace
} // namespace glyfora
