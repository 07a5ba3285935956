#include "extraction.h"

#include "integer_conversion.h"

#include <algorithm>
#include <stdexcept>

namespace glyfora {
namespace {

// The widths are 32-bit values whose arithmetic wraps, whatever number the calibration holds.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Width(std::int32_t first, std::int32_t last) {
    return Add(Sub(last, first), 1);
}

void Draw(GlyphRasters& rasters, TextDrawer& drawer, std::string_view text) {
    drawer.DrawString(rasters.scratch, text);
}

} // namespace

void CutColumns(const ExtractionState& state, const Raster& scratch, Raster& form, std::int32_t a,
                std::int32_t b, std::int32_t offset) {
    if (b < a || state.BandBottom < state.BandTop)
        return;
    // Only columns whose target lies inside the form image can change anything.
    const std::int64_t from = std::max<std::int64_t>(a, std::int64_t(offset));
    const std::int64_t to = std::min<std::int64_t>(b, std::int64_t(offset) + form.width() - 1);
    if (from > to)
        return;
    // Every pixel is written once, so the rows may be walked in memory order.
    const std::int32_t firstRow = std::max(state.BandTop, 0);
    const std::int32_t lastRow = std::min({state.BandBottom, form.height() - 1, scratch.height() - 1});
    for (std::int32_t y = firstRow; y <= lastRow; ++y) {
        const std::uint32_t* source = scratch.row(y);
        std::uint32_t* target = form.row(y);
        for (std::int64_t x = from; x <= to; ++x) {
            // A read outside the scratch raster gives the invalid colour, which a pixel stores as white.
            const bool inside = x >= 0 && x < scratch.width();
            target[x - offset] = inside ? source[x] : Raster::ToArgb(kInvalidColour);
        }
    }
}

void MeasureBand(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, std::string_view top,
                 std::string_view bottom) {
    if (!state.CurrentFont)
        throw std::logic_error("no font has been chosen");
    rasters.scratch.setDrawingFont(*state.CurrentFont);
    ClearScratch(rasters.scratch);
    std::string reference(top);
    reference += bottom;
    Draw(rasters, drawer, reference);
    state.BandTop = TopInkRow(rasters.scratch);
    state.BandBottom = BottomInkRow(rasters.scratch);
}

void MeasureJoinWidth(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer,
                      std::string_view calibration) {
    Raster& scratch = rasters.scratch;
    ClearScratch(scratch);
    scratch.setDrawingFont(*state.CurrentFont);
    Draw(rasters, drawer, std::string(1, JoiningLetter));
    {
        const auto [left, right] = LeftmostAndRightmostInkColumns(scratch);
        state.JoinWidth = Width(left, right);
    }
    state.JoinWidth = Add(state.JoinWidth, TextToInteger(calibration));
}

void CutForms(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter) {
    const std::string c(1, letter);
    const std::string R(1, JoiningLetter);
    Raster& scratch = rasters.scratch;
    auto& width = state.FormWidth;

    // 3.
    ClearFormImages(rasters.forms);
    ClearScratch(scratch);

    // 4. Initial form: the letter before reh; reh stands at the left end.
    Draw(rasters, drawer, c + R);
    {
        const auto [left, right] = LeftmostAndRightmostInkColumns(scratch);
        const std::int32_t start = Add(left, state.JoinWidth);
        width[0] = Width(start, right);
        CutColumns(state, scratch, rasters.forms[0], start, right, start);
    }

    // 5. Medial form: the middle one of letter, letter, reh.
    ClearScratch(scratch);
    Draw(rasters, drawer, c + c + R);
    {
        const auto [left, right] = LeftmostAndRightmostInkColumns(scratch);
        const std::int32_t start = Add(left, state.JoinWidth);
        const std::int32_t end = Sub(right, width[0]);
        width[1] = Width(start, end);
        CutColumns(state, scratch, rasters.forms[1], start, end, start);
    }

    // 6. Final form: the leftmost of three letters in a row.
    ClearScratch(scratch);
    Draw(rasters, drawer, c + c + c);
    {
        const auto [left, right] = LeftmostAndRightmostInkColumns(scratch);
        const std::int32_t end = Sub(right, Add(width[0], width[1]));
        width[2] = Width(left, end);
        CutColumns(state, scratch, rasters.forms[2], left, end, left);
    }

    // 7. Isolated form: the letter after reh, which does not join to it.
    ClearScratch(scratch);
    Draw(rasters, drawer, R + c);
    {
        const auto [left, right] = LeftmostAndRightmostInkColumns(scratch);
        const std::int32_t end = Sub(right, state.JoinWidth);
        width[3] = Width(left, end);
        CutColumns(state, scratch, rasters.forms[3], left, end, left);
    }
}

void RunExtraction(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, const RunInputs& in) {
    // 1. The band all letters share.
    MeasureBand(state, rasters, drawer, in.top, in.bottom);
    // 2. The joining letter, then the calibration.
    MeasureJoinWidth(state, rasters, drawer, in.calibration);
    CutForms(state, rasters, drawer, in.letter);
}

} // namespace glyfora
