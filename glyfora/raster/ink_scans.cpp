#include "ink_scans.h"

#include <algorithm>
#include <cstring>

namespace glyfora {
namespace {

// Four pixels at a time. A pixel is white exactly when all 24 colour bits are set, so the AND of
// a run of pixels keeps them all set exactly when every pixel of the run is white.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

Pixels4 Load4(const std::uint32_t* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Eight pixels at a time, for the long rows of the whole-width scans; built for AVX2 too, which
// the running processor's loader picks when it has it.
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

__attribute__((target_clones("avx2", "default"))) bool AnyInk(const std::uint32_t* p, int n) {
    // Four independent accumulators, so that no AND waits for the one before it. (The vectors
    // stay inside this function: passing them would depend on the processor's registers.)
    Pixels8 acc[4];
    for (Pixels8& a : acc)
        a = Pixels8{~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    int i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            Pixels8 v;
            std::memcpy(&v, p + i + 8 * k, sizeof v);
            acc[k] &= v;
        }
    for (; i + 8 <= n; i += 8) {
        Pixels8 v;
        std::memcpy(&v, p + i, sizeof v);
        acc[0] &= v;
    }
    const Pixels8 all8 = acc[0] & acc[1] & acc[2] & acc[3];
    std::uint32_t all = ~0u;
    for (int k = 0; k < 8; ++k)
        all &= all8[k];
    for (; i < n; ++i)
        all &= p[i];
    return Raster::IsInkArgb(all);
}

// Reads pixel by pixel, where reads outside the raster are ink; used only when a scan window
// does not lie inside the raster.
bool RowHasInkSlow(const Raster& r, int y, int lastX) {
    for (int x = 0; x <= lastX; ++x)
        if (r.isInk(x, y))
            return true;
    return false;
}

bool Covers(const Raster& r, ScanWindow w) {
    return w.lastX < r.width() && w.lastY < r.height();
}

InkColumns SquareColumnExtent(const Raster& r) {
    constexpr int kColumns = kSquareWindow.lastX + 1;
    bool ink[kColumns];
    if (Covers(r, kSquareWindow)) {
        // The AND of each column over all rows of the window.
        static_assert(kColumns % 4 == 0);
        Pixels4 acc[kColumns / 4];
        for (Pixels4& a : acc)
            a = Pixels4{~0u, ~0u, ~0u, ~0u};
        for (int y = 0; y <= kSquareWindow.lastY; ++y) {
            const std::uint32_t* row = r.row(y);
            for (int i = 0; i < kColumns / 4; ++i)
                acc[i] &= Load4(row + 4 * i);
        }
        for (int x = 0; x < kColumns; ++x)
            ink[x] = Raster::IsInkArgb(acc[x / 4][x % 4]);
    } else {
        for (int x = 0; x < kColumns; ++x) {
            ink[x] = false;
            for (int y = 0; y <= kSquareWindow.lastY && !ink[x]; ++y)
                ink[x] = r.isInk(x, y);
        }
    }
    InkColumns e{-1, -1};
    for (int x = 0; x < kColumns; ++x) {
        if (ink[x]) {
            if (e.leftmost < 0)
                e.leftmost = x;
            e.rightmost = x;
        }
    }
    if (e.leftmost < 0)
        e = InkColumns{0, 0};
    return e;
}

bool WideRowHasInk(const Raster& r, int y) {
    return Covers(r, kWideWindow) ? AnyInk(r.row(y), kWideWindow.lastX + 1)
                                  : RowHasInkSlow(r, y, kWideWindow.lastX);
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

// The column scans visit the outermost column first and stop at the first ink, so each gives
// the outermost column holding any ink: found here from the AND of every column.
InkColumns LeftmostAndRightmostInkColumns(const Raster& scratch) {
    return SquareColumnExtent(scratch);
}
int RightmostInkColumn(const Raster& scratch) {
    return SquareColumnExtent(scratch).rightmost;
}
int LeftmostInkColumn(const Raster& scratch) {
    return SquareColumnExtent(scratch).leftmost;
}

int TopInkRow(const Raster& scratch) {
    for (int y = 0; y <= kWideWindow.lastY; ++y)
        if (WideRowHasInk(scratch, y))
            return y;
    return 0;
}

int BottomInkRow(const Raster& scratch) {
    for (int y = kWideWindow.lastY; y >= 0; --y)
        if (WideRowHasInk(scratch, y))
            return y;
    return 0;
}

int InkPixelsInRow(const Raster& raster, int y) {
    const std::uint32_t* row = raster.row(y);
    const int width = raster.width();
    if (!AnyInk(row, width)) // most rows
        return 0;
    unsigned ink = 0;
    for (int x = 0; x < width; ++x)
        ink += Raster::IsInkArgb(row[x]) ? 1u : 0u;
    return int(ink);
}

std::optional<InkColumns> InkColumnsInRows(const Raster& raster, int top, int bottom) {
    const int width = raster.width();
    int left = width, right = -1;
    for (int y = std::max(top, 0); y <= std::min(bottom, raster.height() - 1); ++y) {
        const std::uint32_t* row = raster.row(y);
        int x = 0;
        while (x < left && !Raster::IsInkArgb(row[x]))
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && !Raster::IsInkArgb(row[x]))
            --x;
        right = std::max(right, x);
    }
    if (right < left)
        return std::nullopt;
    return InkColumns{left, right};
}

std::optional<InkBox> InkBoxOf(const QImage& image) {
    const int width = image.width(), height = image.height();
    InkBox box{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        if (!AnyInk(row, width))
            continue;
        box.top = std::min(box.top, y);
        box.bottom = y;
        int x = 0;
        while (!Raster::IsInkArgb(row[x]))
            ++x;
        box.left = std::min(box.left, x);
        x = width - 1;
        while (!Raster::IsInkArgb(row[x]))
            --x;
        box.right = std::max(box.right, x);
    }
    if (box.right < box.left)
        return std::nullopt;
    return box;
}

} // namespace glyfora
