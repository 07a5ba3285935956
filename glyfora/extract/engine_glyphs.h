#pragma once

#include "glyph_model.h"

#include <QFont>
#include <QTextLayout>

#include <string>
#include <vector>

namespace glyfora {

// The language whose letters, digits and punctuation a font holds by default.
enum class Script { Persian, Arabic, Urdu };

// What to measure: a face at a pixel size and the characters a line of text may hold.
struct EngineGlyphRequest {
    std::string family; // the installed family's own spelling
    int pixelSize = 16;
    bool bold = false;
    std::u32string characters; // each once; a joining letter gets each form it has
    // A second face for the characters DrawnBySecondFace() names, at the same pixel size and on
    // the same baseline; none when empty.
    std::string secondFamily;
    // Marks kept where they stand over alef, not placed over each base as the engine places
    // them: those the text writes over alef only. Persian writes its tanwin so («لطفاً»);
    // Arabic and Urdu text put it over other letters too.
    std::u32string marksOverAlef = std::u32string(1, U'\u064B');
    // Each glyph's antialiased coverage too, at this many phases of the pen (1, 2 or 4); 0: none.
    int coveragePhases = 0;
};

struct EngineGlyphs {
    GlyphModel model;
    std::u32string missing; // characters of the request that their face cannot draw by itself
};

// The characters a second face (--latin-font) draws: the Latin letters, the ASCII digits and
// the ASCII punctuation. Space stays with the first face, whose width it has in its text.
bool DrawnBySecondFace(char32_t c);

// The characters a firmware font holds unless told otherwise: the 34 Persian letters (with the
// yeh that byte 0xED stands for), Persian yeh and keheh, alef with hamza above and below (for
// their lam-alef ligatures), the Persian and ASCII digits, space,
// the zero-width non-joiner, the tanwin over alef and the punctuation of Persian text. Lam
// followed by an alef gets its ligature in the model by itself.
std::u32string DefaultFirmwareCharacters(char32_t yehFor0xED = 0x06CC);

// The default characters of a script. Persian: those above. Arabic: its letters with hamza,
// teh marbuta and alef maksura (the yeh given for byte 0xED), the Arabic-Indic digits ٠-٩ and
// the ASCII digits, the harakat, space and the punctuation of Persian text with the Arabic
// thousands separator. Urdu: the Persian letters with ٹ ڈ ڑ ں ھ ہ ے ۓ ئ ؤ, the digits ۰-۹ and
// 0-9, the harakat with the superscript alef, space, the zero-width non-joiner and the
// punctuation with the Urdu full stop ۔.
std::u32string DefaultFirmwareCharacters(Script script, char32_t yehFor0xED);

// The face as the engine draws it for a one-bit display: that pixel size, no antialiasing, no
// other face standing in for a missing letter.
QFont EngineFont(const std::string& family, int pixelSize, bool bold);

// The same face antialiased, as the engine draws it on a colour display.
QFont EngineAntialiasedFont(const std::string& family, int pixelSize, bool bold);

// The ranges of a text that a second face draws (DrawnBySecondFace), in that face, for a
// QTextLayout: how the engine lays out a line of two faces.
QList<QTextLayout::FormatRange> SecondFaceRanges(const QString& text, const QFont& secondFont);

// Each glyph as the shaping engine places it: every form a character has (drawn beside
// zero-width joiners on the sides where it joins, so that the engine itself picks the form), the
// lam-alef ligatures where lam and an alef are among the characters, each cropped to its ink
// with its offsets from the pen and its advance in 1/64 pixel as the engine's layout has them;
// the pair adjustments between glyphs that can stand side by side; and a line box that covers
// the ink of every glyph. A QGuiApplication must exist.
EngineGlyphs MeasureEngineGlyphs(const EngineGlyphRequest& request);

// Each string laid out by the engine as a right-to-left paragraph in the request's face (and its
// second face), with every substitution, attachment and mark position of the face: its glyphs
// added to the model's string glyphs once each, the string kept as references to them with their
// places, and the line box grown to their ink. Returns the characters of the strings that the
// face cannot draw (the engine shows its missing-glyph box for them). A QGuiApplication must exist.
std::u32string LayOutStrings(const EngineGlyphRequest& request, const std::vector<std::u32string>& strings,
                             GlyphModel& model);

// How the engine lays out one line for LayOutStrings and for a comparison with it: right to
// left, as wide as its text, without wrapping; with a second face for its characters.
void LayOutLine(QTextLayout& layout, const QFont* secondFont);

} // namespace glyfora
