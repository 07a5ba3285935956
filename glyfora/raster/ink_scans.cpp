#include "ink_scans.h"

#include <algorithm>
#include <optional>

namespace glyfora {
namespace {

// The leftmost and rightmost ink column of row y within columns 0..lastX, or nothing.
struct RowInk {
    int first;
    int last;
};

std::optional<RowInk> InkInRow(const Raster& r, int y, int lastX) {
    if (y >= r.height() || lastX >= r.width()) {
        // The window leaves the raster: go pixel by pixel, where outside reads are ink.
        int first = -1, last = -1;
        for (int x = 0; x <= lastX; ++x) {
            if (r.isInk(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            return std::nullopt;
        return RowInk{first, last};
    }
    const std::uint32_t* row = r.row(y);
    int first = 0;
    while (first <= lastX && !Raster::IsInkArgb(row[first]))
        ++first;
    if (first > lastX)
        return std::nullopt;
    int last = lastX;
    while (!Raster::IsInkArgb(row[last]))
        --last;
    return RowInk{first, last};
}

bool RowHasInk(const Raster& r, int y, int lastX) {
    return InkInRow(r, y, lastX).has_value();
}

} // namespace

void ClearScratch(Raster& scratch) {
    scratch.fillWhite();
}

void ClearFormImages(FormImages& forms) {
    for (Raster& form : forms) {
        if (form.width() == kFormImageSize && form.height() == kFormImageSize) {
            form.fillWhite();
            continue;
        }
        for (int x = 0; x < kFormImageSize; ++x)
            for (int y = 0; y < kFormImageSize; ++y)
                form.setPixel(x, y, kWhite);
    }
}

// The column scans visit columns outermost first and stop at the first ink; the outermost ink
// column over all rows is the same answer, found row by row along the raster's memory.
int RightmostInkColumn(const Raster& scratch) {
    int best = -1;
    for (int y = 0; y <= kSquareWindow.lastY; ++y)
        if (auto ink = InkInRow(scratch, y, kSquareWindow.lastX))
            best = std::max(best, ink->last);
    return best < 0 ? 0 : best;
}

int LeftmostInkColumn(const Raster& scratch) {
    int best = kSquareWindow.lastX + 1;
    for (int y = 0; y <= kSquareWindow.lastY && best > 0; ++y)
        if (auto ink = InkInRow(scratch, y, kSquareWindow.lastX))
            best = std::min(best, ink->first);
    return best > kSquareWindow.lastX ? 0 : best;
}

int TopInkRow(const Raster& scratch) {
    for (int y = 0; y <= kWideWindow.lastY; ++y)
        if (RowHasInk(scratch, y, kWideWindow.lastX))
            return y;
    return 0;
}

int BottomInkRow(const Raster& scratch) {
    for (int y = kWideWindow.lastY; y >= 0; --y)
        if (RowHasInk(scratch, y, kWideWindow.lastX))
            return y;
    return 0;
}

} // namespace glyfora
