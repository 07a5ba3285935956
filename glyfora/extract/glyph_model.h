#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyfora {

// A one-bit picture, row by row from the top: ink(x, y) is pixel (x, y), (0, 0) at the top left.
// The one picture type of the tools: a glyph's ink, a display's lit pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height, 1 for ink, row 0 first

    GlyphBitmap() = default;
    GlyphBitmap(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}
    bool ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[std::size_t(y * width + x)] != 0;
    }
    // Inks pixel (x, y); nothing outside the picture.
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[std::size_t(y * width + x)] = 1;
    }
    bool empty() const { return width == 0 || height == 0; }
};

// How much of each pixel a glyph covers, as the engine's antialiased drawing of it has it, row by
// row from the top; cropped to the pixels it touches, and placed as a bitmap is.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    int left = 0;                    // its left column, in pixels right of the pen's pixel
    int top = 0;                     // its top row, in pixels below the baseline
    std::vector<std::uint8_t> alpha; // width * height, 0 (none) to 255 (all), row 0 first

    std::uint8_t at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? alpha[std::size_t(y * width + x)] : 0;
    }
    bool empty() const { return width == 0 || height == 0; }
};

// One glyph of a font as the shaping engine places it on a line.
//
// The pen stands on the baseline at the glyph's origin, the left end of its advance. A line
// written right to left moves the pen left by the advance first and then draws the glyph there;
// one written left to right draws and then moves right. Where a glyph's pixels land on a line:
// column floor(pen64 / 64) + left, row baseline + top.
struct Glyph {
    std::u32string text; // what it stands for: one character, or lam + alef for a ligature
    int form = 4;        // 1 initial, 2 medial, 3 final, 4 isolated (a ligature: 3 joined to the
                         // letter before, 4 standing alone); 4 for a character that never joins
    GlyphBitmap bitmap;  // cropped to its ink; empty for a glyph without ink (space, ZWNJ)
    int left = 0;        // the bitmap's left column, in pixels right of the pen
    int top = 0;         // the bitmap's top row, in pixels below the baseline (negative above)
    int advance64 = 0;   // how far the pen moves, in 1/64 pixel; 0 for a mark, drawn over the glyph
                         // before it with the pen where that glyph left it
    int reach = 0;       // whole pixels the engine adds to a line's width where this glyph ends it
                         // (its ink past the advance as the engine counts it when it wraps text)
    // The antialiased drawing, where the model holds coverage: coverage[p] with the pen p /
    // GlyphModel::coveragePhases of a pixel right of a whole pixel (left counted from that pixel).
    std::vector<GlyphCoverage> coverage;
};

// An adjustment of the space between two neighbouring glyphs, in reading order: where glyph
// `first` is followed by glyph `second`, the pen moves adjust64 / 64 pixel further (negative:
// the two come closer).
struct KerningPair {
    std::size_t first = 0;  // index into GlyphModel::glyphs
    std::size_t second = 0; // index into GlyphModel::glyphs
    int adjust64 = 0;
};

// A glyph of a string laid out by the engine, where the engine draws it: its left column
// x_right - ceil(right64 / 64) + left, x_right the column just right of the string, and its top
// row baseline + dy + top.
struct PlacedGlyph {
    std::size_t glyph = 0; // index into GlyphModel::stringGlyphs
    int right64 = 0;       // the glyph's origin this far left of the string's right edge, in 1/64 px
    int dy = 0;            // the glyph's baseline this many pixels below the line's (negative above)
};

// A string laid out by the engine as a right-to-left paragraph, kept as its glyphs.
struct ShapedString {
    std::u32string text;
    int width64 = 0; // the width of the line, in 1/64 px
    std::vector<PlacedGlyph> glyphs;
};

// Where a mark stands over one base glyph, where that differs from where it stands over alef:
// its origin dx64 / 64 pixel right of the base's origin, less the whole pixels of its place over
// alef that its glyph's left already holds (so that its left column is the base's pen plus
// dx64 / 64, rounded down, plus its left, as the engine draws it at any place of a line), and dy
// rows below where its glyph's top puts it.
struct MarkPlacement {
    std::size_t base = 0; // index into GlyphModel::glyphs
    std::size_t mark = 0; // index into GlyphModel::glyphs
    int dx64 = 0;
    int dy = 0;
};

// The glyphs of one font at one pixel size, as every output writes them.
struct GlyphModel {
    std::string family;       // UTF-8 face name
    std::string secondFamily; // the face of the Latin letters, ASCII digits and punctuation, if another
    int pixelSize = 0;
    bool bold = false;
    int ascent = 0;         // the line box reaches this many pixels above the baseline ...
    int descent = 0;        // ... and this many below it: together they cover the ink of every glyph
    int coveragePhases = 0; // the phases of each glyph's coverage (1, 2 or 4); 0: one-bit only
    // The most of a glyph's reach the engine counts when it wraps text, in 1/64 pixel: the face's
    // least right bearing (the engine looks at a glyph's own only where that could overflow).
    int reachMax64 = 0xFFFF;
    std::vector<Glyph> glyphs;
    std::vector<KerningPair> kerning;
    std::vector<MarkPlacement> markPlacements;
    // The strings laid out whole by the engine, and their glyphs, each once (text empty, form 4,
    // advance 0): any glyph of the face, also one no character stands for alone.
    std::vector<ShapedString> strings;
    std::vector<Glyph> stringGlyphs;

    int lineHeight() const { return ascent + descent; }
};

} // namespace glyfora
