#pragma once

#include "extraction.h"
#include "raster/raster.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyfora {

// A 32-bit value as unsigned upper-case hexadecimal, at least two digits: 10 gives 0A, 300 gives
// 12C, -1 gives FFFFFFFF.
std::string Hex2(std::uint32_t n);

// Bytes per row for a form W pixels wide: W div 8, plus one when W mod 8 is not 0 (truncating
// division, remainder signed as W).
std::int32_t BytesPerRow(std::int32_t width);

// The BASIC text of one form: a comment line "'char=<k><letter>" and CR LF, then
// "data &<W>,&<H>" followed by the rows BandTop..BandBottom of the image, eight pixels to a byte,
// the leftmost pixel as bit 0, every byte as "&" and Hex2, all separated by commas. A pixel that
// is ink is a 1; pixels beyond the image's right edge are white.
// The text grows with W times H; callers pass widths of the size a run produces.
std::string GlyphDataText(int formNumber, std::string_view letterText, std::int32_t width,
                          std::int32_t bandTop, std::int32_t bandBottom, const Raster& formImage);

// The texts of the four forms of the last run, form 1 first.
std::array<std::string, kFormCount> ExportGlyphData(const ExtractionState& state, const GlyphRasters& rasters,
                                                    std::string_view letterText);

} // namespace glyfora
