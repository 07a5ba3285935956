#pragma once

#include "raster/font_spec.h"
#include "raster/ink_scans.h"
#include "raster/raster.h"
#include "raster/text_drawer.h"
#include "text/persian_letters.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyfora {

// Reh: it joins to the letter before it and never to the letter after it.
inline constexpr char JoiningLetter = '\xD1';

// Form numbers: 1 initial, 2 medial, 3 final, 4 isolated.
inline constexpr int kFormCount = 4;

// What one extraction run leaves behind; every value keeps its value until the next run sets it.
struct ExtractionState {
    std::optional<FontSpec> CurrentFont;              // nothing until a font has been chosen
    std::int32_t BandTop = 0;                         // first ink row of the reference drawing
    std::int32_t BandBottom = 0;                      // last ink row of the reference drawing
    std::int32_t JoinWidth = 0;                       // ink width of the joining letter plus the calibration
    std::array<std::int32_t, kFormCount> FormWidth{}; // FormWidth[k - 1]: ink width of form k as cut

    std::int32_t BandHeight() const { return BandBottom - BandTop + 1; }
};

// The surfaces a run works on: the scratch raster and the four form images.
struct GlyphRasters {
    Raster scratch{kScratchWidth, kScratchHeight};
    FormImages forms{Raster(kFormImageSize, kFormImageSize), Raster(kFormImageSize, kFormImageSize),
                     Raster(kFormImageSize, kFormImageSize), Raster(kFormImageSize, kFormImageSize)};
};

// The inputs of one run, as the fields hold them (Windows-1256 bytes).
struct RunInputs {
    char letter = '\xE5';
    std::string top = "\xC2";
    std::string bottom = "\xE3";
    std::string calibration = "0";
};

// Draws the top reference string followed by the bottom one and takes the band from its ink.
void MeasureBand(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, std::string_view top,
                 std::string_view bottom);

// Draws the joining letter alone and sets JoinWidth to its ink width plus the calibration. A
// calibration text that is not an integer throws ConversionError once the uncalibrated width is set.
void MeasureJoinWidth(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer,
                      std::string_view calibration);

// The four forms of the letter cut into their images by the band and the join width already
// measured (steps 3 to 7 of a run); sets FormWidth and leaves the band and JoinWidth as they are.
// Both depend only on the font, the reference letters and the calibration, so that a run over
// many letters measures them once.
void CutForms(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter);

// The whole run: the band, the joining letter's width, then the four forms cut into their images.
// A calibration text that is not an integer throws ConversionError once the band and the
// uncalibrated join width are set, before the form images are touched. Throws
// std::logic_error when no font has been chosen.
void RunExtraction(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, const RunInputs& in);

// Copies columns a..b, rows BandTop..BandBottom of the scratch raster into the form image at
// column x - offset, colours as they are. Nothing happens when b < a or the band is empty.
void CutColumns(const ExtractionState& state, const Raster& scratch, Raster& form, std::int32_t a,
                std::int32_t b, std::int32_t offset);

} // namespace glyfora
