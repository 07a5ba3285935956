#pragma once

#include "glyph_model.h"

#include <QFont>

#include <string>

namespace glyfora {

// What to measure: a face at a pixel size and the characters a line of text may hold.
struct EngineGlyphRequest {
    std::string family; // the installed family's own spelling
    int pixelSize = 16;
    bool bold = false;
    std::u32string characters; // each once; a joining letter gets each form it has
};

struct EngineGlyphs {
    GlyphModel model;
    std::u32string missing; // characters of the request that the face cannot draw by itself
};

// The characters a firmware font holds unless told otherwise: the 34 Persian letters (with the
// yeh that byte 0xED stands for), Persian yeh and keheh, alef with hamza above and below (for
// their lam-alef ligatures), the Persian and ASCII digits, space,
// the zero-width non-joiner, the tanwin over alef and the punctuation of Persian text. Lam
// followed by an alef gets its ligature in the model by itself.
std::u32string DefaultFirmwareCharacters(char32_t yehFor0xED = 0x06CC);

// The face as the engine draws it for a one-bit display: that pixel size, no antialiasing, no
// other face standing in for a missing letter.
QFont EngineFont(const std::string& family, int pixelSize, bool bold);

// Each glyph as the shaping engine places it: every form a character has (drawn beside
// zero-width joiners on the sides where it joins, so that the engine itself picks the form), the
// lam-alef ligatures where lam and an alef are among the characters, each cropped to its ink
// with its offsets from the pen and its advance in 1/64 pixel as the engine's layout has them;
// the pair adjustments between glyphs that can stand side by side; and a line box that covers
// the ink of every glyph. A QGuiApplication must exist.
EngineGlyphs MeasureEngineGlyphs(const EngineGlyphRequest& request);

} // namespace glyfora
