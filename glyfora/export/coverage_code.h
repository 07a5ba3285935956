#pragma once

// The compression of an anti-aliased firmware font's glyphs: each row of a glyph's coverage,
// quantised to 2^bpp levels, is a string of symbols (a pixel of a level, a run of blank pixels,
// or the rest of the row blank), and each symbol is written in a prefix code made for the font,
// its shortest codes for its commonest symbols. The routines decode it a symbol at a time.

#include "extract/glyph_model.h"

#include <cstdint>
#include <vector>

namespace glyfora {

// The symbols of a row, for a font of `levels` levels (2^bpp): 0 ends the row (the rest of it
// blank), 1 to levels - 1 is one pixel of that level, levels to levels + kBlankRunMax - 1 a run
// of 1 to kBlankRunMax blank pixels.
constexpr int kBlankRunMax = 16;

// A coverage's levels, row by row: alpha 0-255 rounded to the nearest of 0 ... levels - 1.
std::vector<std::uint8_t> CoverageLevels(const GlyphCoverage& coverage, int levels);

// The symbols of a glyph's pixels (levels, row by row), its rows one after the other.
std::vector<int> CoverageSymbols(const std::vector<std::uint8_t>& pixels, int width, int height, int levels);

// A canonical prefix code: each symbol's length in bits (0 for a symbol not used), no longer than
// maxLength. Codes are given out by length, then by symbol, as the routines count them.
struct CoverageCode {
    std::vector<int> lengths; // by symbol
    std::vector<std::uint32_t> codes;
    int maxLength = 0;

    // The symbols in the order of their codes, and how many codes there are of each length
    // 1 ... maxLength: the two tables the routines decode with.
    std::vector<int> symbolsInOrder() const;
    std::vector<int> countsByLength() const;
    // Appends a symbol's code to a string of bits, its first bit first.
    void append(std::vector<bool>& bits, int symbol) const;
};

// The code of the least bits for symbols of these counts (by symbol; a count of 0 gets no code),
// with no code longer than maxLength bits.
CoverageCode MakeCoverageCode(const std::vector<long>& counts, int maxLength);

} // namespace glyfora
