// The characters of a firmware font and its glyphs as the engine places them, before any header
// is written.

#include "firmware_options.h"

#include "export/firmware_font.h"

#include "extract/engine_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glyfora {
namespace {

// Checks what goes into a firmware font before it becomes a header. FirmwareCharacters turns the
// options into the set of characters, and FirmwareGlyphs turns them into either a GlyphModel or a
// list of errors. Each test starts from FirmwareFontOptions and changes single fields, so an
// expectation depends on the changes made before it. Nazli stands for a Persian face, DejaVu Sans
// for one that kerns, and DejaVu Serif for one without Arabic letters.
bool Holds(const std::u32string& text, char32_t c) {
    return text.find(c) != std::u32string::npos;
}

TEST(FirmwareCharacters, YehAndTheDefaults) {
    ExportOptions options = FirmwareFontOptions("Nazli", 16);
    const std::u32string persian = FirmwareCharacters(options);
    EXPECT_TRUE(Holds(persian, U'\u06CC'));
    EXPECT_FALSE(Holds(persian, U'\u064A')) << "byte 0xED is Persian yeh unless asked otherwise";
    for (char32_t c :
         U"\u06A9\u0623\u0625\u06F0\u06F90 9\u200C\u064B\u060C\u061B\u061F\u00AB\u00BB.:!()-/%\u066A\u066B")
        if (c != 0) {
            EXPECT_TRUE(Holds(persian, c)) << std::hex << unsigned(c);
        }
    // A character is held once, however many reasons there are to include it.
    EXPECT_EQ(std::count(persian.begin(), persian.end(), U'\u06CC'), 1);

    options.extraCharacters = U"\u064AQ";
    const std::u32string added = FirmwareCharacters(options);
    EXPECT_FALSE(Holds(added, U'\u064A')) << "--letters' Arabic yeh is drawn as Persian yeh";
    EXPECT_TRUE(Holds(added, U'Q'));

    // extraCharacters still asks for the Arabic yeh and nothing else has changed, so this flag
    // alone decides whether it is kept or drawn as Persian yeh.
    options.arabicYeh = true;
    EXPECT_TRUE(Holds(FirmwareCharacters(options), U'\u064A'));

    // Compared whole: the space, which nobody asked for, comes first, and the characters stand in
    // order of code point. arabicYeh is still set, yet without the defaults it brings in no yeh.
    options.defaultCharacters = false;
    options.extraCharacters = U"AB";
    EXPECT_EQ(FirmwareCharacters(options), U" AB\u200C\u200D") << "the non-joiner and joiner are always held";
}

TEST(FirmwareGlyphs, EachCharacterWithItsFormsInsideTheLineBox) {
    ExportOptions options = FirmwareFontOptions("Nazli", 16);
    auto result = FirmwareGlyphs(options);
    ASSERT_TRUE(std::holds_alternative<GlyphModel>(result))
        << std::get<QStringList>(result).join('\n').toStdString();
    const GlyphModel& model = std::get<GlyphModel>(result);

    // Collects the form numbers of all glyphs with this text, sorted so that the order of glyphs
    // in the model does not matter. Form 3 is the final and 4 the isolated one. A text without
    // glyphs gives an empty list.
    auto formsOf = [&model](const std::u32string& text) {
        std::vector<int> forms;
        for (const Glyph& g : model.glyphs)
            if (g.text == text)
                forms.push_back(g.form);
        std::sort(forms.begin(), forms.end());
        return forms;
    };
    EXPECT_EQ(formsOf(U"\u0628"), (std::vector<int>{1, 2, 3, 4})); // beh joins both sides
    EXPECT_EQ(formsOf(U"\u0631"), (std::vector<int>{3, 4}));       // reh only the letter before
    EXPECT_EQ(formsOf(U"\u06F1"), (std::vector<int>{4}));          // a digit never joins
    // A ligature is one glyph whose text is two characters. Its lam can join the letter before,
    // but its alef joins nothing after, so it has the same two forms as reh.
    for (const char32_t* ligature : {U"\u0644\u0627", U"\u0644\u0622", U"\u0644\u0623", U"\u0644\u0625"})
        EXPECT_EQ(formsOf(ligature), (std::vector<int>{3, 4}));

    for (const Glyph& g : model.glyphs) {
        SCOPED_TRACE(std::to_string(unsigned(g.text[0])) + " form " + std::to_string(g.form));
        // A glyph without ink has no edges to look at, and the four flags below would stay false.
        if (g.bitmap.empty())
            continue;
        // top counts downwards from the baseline, so it is negative above it. With an ascent of 12
        // and a descent of 4, a glyph with top -12 and height 16 just fills the line box.
        EXPECT_GE(g.top, -model.ascent);
        EXPECT_LE(g.top + g.bitmap.height, model.descent);
        // Cropped to its ink: no empty edge row or column.
        bool top = false, bottom = false, left = false, right = false;
        for (int x = 0; x < g.bitmap.width; ++x)
            top |= g.bitmap.ink(x, 0), bottom |= g.bitmap.ink(x, g.bitmap.height - 1);
        for (int y = 0; y < g.bitmap.height; ++y)
            left |= g.bitmap.ink(0, y), right |= g.bitmap.ink(g.bitmap.width - 1, y);
        EXPECT_TRUE(top && bottom && left && right);
    }
    // Returns a copy of the first glyph with this text, whatever its form. It must only be asked
    // for characters the model holds.
    const auto find = [&model](const std::u32string& text) {
        return *std::find_if(model.glyphs.begin(), model.glyphs.end(),
                             [&](const Glyph& g) { return g.text == text; });
    };
    EXPECT_TRUE(find(U"\u200C").bitmap.empty());
    // The non-joiner and the space are both without ink; what tells them apart is that only the
    // space moves the pen.
    EXPECT_EQ(find(U"\u200C").advance64, 0);
    EXPECT_TRUE(find(U" ").bitmap.empty());
    EXPECT_GT(find(U" ").advance64, 0);
    EXPECT_EQ(find(U"\u064B").advance64, 0) << "the tanwin stands over the letter before it";
    EXPECT_LT(find(U"\u064B").top, -8) << "above the alef";
}

TEST(FirmwareGlyphs, PairsTheFaceKerns) {
    ExportOptions options = FirmwareFontOptions("DejaVu Sans", 16);
    options.extraCharacters = U"AV";
    const GlyphModel model = std::get<GlyphModel>(FirmwareGlyphs(options));
    const auto index = [&model](char32_t c) {
        // Kerning pairs refer to glyphs by their place in model.glyphs, not by code point, so the
        // letters are first turned into indexes.
        return std::size_t(std::find_if(model.glyphs.begin(), model.glyphs.end(),
                                        [c](const Glyph& g) { return g.text == std::u32string(1, c); }) -
                           model.glyphs.begin());
    };
    const auto pair = std::find_if(model.kerning.begin(), model.kerning.end(), [&](const KerningPair& k) {
        return k.first == index('A') && k.second == index('V');
    });
    ASSERT_NE(pair, model.kerning.end()) << "A and V come closer";
    EXPECT_LT(pair->adjust64, 0);
}

TEST(FirmwareGlyphs, ADefaultCharacterTheFaceLacksIsLeftToTheBox) {
    // DejaVu Serif has Latin letters but no Arabic ones.
    ExportOptions options = FirmwareFontOptions("DejaVu Serif", 16);
    // Without the defaults, A and B are drawn and nothing is missing. The list must be empty here,
    // because the same one is passed to the second call.
    options.defaultCharacters = false;
    options.extraCharacters = U"AB";
    QStringList warnings;
    ASSERT_TRUE(std::holds_alternative<GlyphModel>(FirmwareGlyphs(options, &warnings)));
    EXPECT_TRUE(warnings.isEmpty());
    // A missing default character is only a warning and the model is still made, whereas a missing
    // character asked for by the user is an error, as the next test shows.
    options.defaultCharacters = true;
    const auto result = FirmwareGlyphs(options, &warnings);
    ASSERT_TRUE(std::holds_alternative<GlyphModel>(result));
    EXPECT_TRUE(warnings.contains(
        "DejaVu Serif lacks \"\u0628\" (U+0628): the firmware font draws it as the hollow box"))
        << warnings.join('\n').toStdString();
    // The model must hold no glyph at all for beh, not an empty one, since the box takes its
    // place.
    for (const Glyph& g : std::get<GlyphModel>(result).glyphs)
        EXPECT_NE(g.text, U"\u0628");
}

TEST(FirmwareGlyphs, ACharacterTheFaceLacksIsNamed) {
    ExportOptions options = FirmwareFontOptions("Nazli", 16);
    options.extraCharacters = U"\u03A9\u2603";
    // Both missing characters are reported by one call; it does not stop at the first.
    const auto result = FirmwareGlyphs(options);
    ASSERT_TRUE(std::holds_alternative<QStringList>(result));
    EXPECT_EQ(
        std::get<QStringList>(result),
        (QStringList{
            "Nazli cannot draw \"\u03A9\" (U+03A9); leave it out of --letters or choose another face",
            "Nazli cannot draw \"\u2603\" (U+2603); leave it out of --letters or choose another face"}));
}

} // namespace
} // namespace glyfora
