#pragma once

// A font for the tests of the firmware header that needs no installed face: every glyph is a
// box of its own size, so that a test sees which glyph stands where.

#include "extract/glyph_model.h"
#include "text/joining_type.h"

#include <string>

namespace glyfora {

// The characters of the synthetic font: the Persian letters with the Arabic ones of
// Windows-1256, tatweel, the tanwin, both kinds of Arabic digits and the ASCII ones, Latin
// letters, blanks, the joiners and punctuation with brackets.
inline std::u32string SyntheticCharacters() {
    std::u32string chars = U"ءآأؤإئابةتثجحخدذرزسشصضطظعغـفقكلمنهوىيپچژکگی"
                           U"\u064B\u200C\u200D \u00A0\u202F،؛؟«».:!()-/%٪٫٬[]{}<>+,$#…–"
                           U"۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩0123456789";
    for (char32_t c = 'a'; c <= 'z'; ++c)
        chars += c;
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        chars += c;
    return chars;
}

inline Glyph SyntheticGlyph(std::u32string text, int form, int serial, bool mark) {
    Glyph g;
    g.text = std::move(text);
    g.form = form;
    g.bitmap.width = 1 + serial % 7;
    g.bitmap.height = 2 + (serial / 7) % 9;
    g.bitmap.pixels.assign(std::size_t(g.bitmap.width * g.bitmap.height), 0);
    for (int y = 0; y < g.bitmap.height; ++y)
        for (int x = 0; x < g.bitmap.width; ++x)
            if (y == 0 || x == 0 || y == g.bitmap.height - 1 || x == g.bitmap.width - 1 ||
                (x + y + serial) % 3 == 0)
                g.bitmap.pixels[std::size_t(y * g.bitmap.width + x)] = 1;
    g.left = serial % 3 - 1;
    g.top = mark ? -g.bitmap.height - 9 : -g.bitmap.height + serial % 2;
    g.advance64 = mark ? 0 : (g.bitmap.width + 1) * 64 + (serial % 5) * 13;
    return g;
}

// The characters of the large synthetic font: those above, the Latin letters U+0100-U+024F and
// two characters beyond the basic plane, more than a byte can number.
inline std::u32string LargeSyntheticCharacters() {
    std::u32string chars = SyntheticCharacters();
    for (char32_t c = 0x0100; c <= 0x024F; ++c)
        chars += c;
    return chars + U"\U0001D400\U0001F600";
}

inline GlyphModel SyntheticModel(bool large = false) {
    GlyphModel model;
    model.family = "Synthetic boxes";
    model.pixelSize = 16;
    int serial = 0;
    for (char32_t c : large ? LargeSyntheticCharacters() : SyntheticCharacters()) {
        const JoiningType type = JoiningTypeOf(c);
        if (c == U' ' || c == 0xA0 || c == 0x202F || c == 0x200C || c == 0x200D) {
            Glyph blank;
            blank.text = std::u32string(1, c);
            blank.advance64 = c == U' ' || c == 0xA0 ? 4 * 64 + 20 : c == 0x202F ? 2 * 64 : 0;
            model.glyphs.push_back(blank);
            continue;
        }
        if (type == JoiningType::DualJoining || type == JoiningType::JoinCausing)
            for (int form = 1; form <= 4; ++form)
                model.glyphs.push_back(SyntheticGlyph(std::u32string(1, c), form, serial++, false));
        else if (type == JoiningType::RightJoining)
            for (int form = 3; form <= 4; ++form)
                model.glyphs.push_back(SyntheticGlyph(std::u32string(1, c), form, serial++, false));
        else
            model.glyphs.push_back(
                SyntheticGlyph(std::u32string(1, c), 4, serial++, type == JoiningType::Transparent));
    }
    for (char32_t alef : std::u32string(U"اآأإ"))
        for (int form = 3; form <= 4; ++form)
            model.glyphs.push_back(SyntheticGlyph(std::u32string{0x0644, alef}, form, serial++, false));
    // Kerning between a few neighbours: Latin, digits, and letters that do not join.
    auto find = [&](char32_t c, int form) {
        for (std::size_t i = 0; i < model.glyphs.size(); ++i)
            if (model.glyphs[i].text == std::u32string(1, c) && model.glyphs[i].form == form)
                return i;
        return std::size_t(0);
    };
    model.kerning = {{find(U'A', 4), find(U'V', 4), -70}, {find(U'V', 4), find(U'A', 4), -50},
                     {find(U'1', 4), find(U'1', 4), 40},  {find(U'ر', 4), find(U'ا', 4), 90},
                     {find(U'و', 4), find(U'د', 4), -30}, {find(U'۱', 4), find(U'۲', 4), 25}};
    // A few glyphs whose ink the engine counts past their advance where they end a line, up to
    // a pixel and a half.
    model.glyphs[find(U'f', 4)].reach = 2;
    model.glyphs[find(U'ر', 3)].reach = 1;
    model.reachMax64 = 96;
    for (const Glyph& g : model.glyphs) {
        model.ascent = std::max(model.ascent, -g.top);
        model.descent = std::max(model.descent, g.top + g.bitmap.height);
    }
    return model;
}

// Coverage for every glyph of a synthetic model, at each of `phases` phases, as an antialiased
// font holds it: its bitmap's ink dark, the pixels around it light or blank, the box moved right
// with the phase; every third glyph reaches further right past a run of more than 16 blank pixels.
inline void AddSyntheticCoverage(GlyphModel& model, int phases) {
    model.coveragePhases = phases;
    int serial = 0;
    for (Glyph& g : model.glyphs) {
        g.coverage.clear();
        for (int p = 0; p < phases; ++p) {
            GlyphCoverage c;
            if (!g.bitmap.empty()) {
                const int far = serial % 3 == 0 ? 20 : 0;
                c.width = g.bitmap.width + 1 + far;
                c.height = g.bitmap.height + (p % 2);
                c.left = g.left + p / 2;
                c.top = g.top;
                for (int y = 0; y < c.height; ++y)
                    for (int x = 0; x < c.width; ++x) {
                        int a = 0;
                        if (g.bitmap.ink(x, y))
                            a = 255 - (x * 31 + y * 17 + p * 50) % 120;
                        else if (x < g.bitmap.width + 1 && (x + y + p) % 3 != 0)
                            a = (x * 13 + y * 7 + p * 40 + serial) % 110;
                        else if (x == c.width - 1)
                            a = 200;
                        c.alpha.push_back(std::uint8_t(a));
                    }
            }
            g.coverage.push_back(c);
        }
        ++serial;
    }
    for (const Glyph& g : model.glyphs)
        for (const GlyphCoverage& c : g.coverage)
            if (!c.empty()) {
                model.ascent = std::max(model.ascent, -c.top);
                model.descent = std::max(model.descent, c.top + c.height);
            }
}

} // namespace glyfora
