#pragma once

#include "raster.h"

#include <QImage>

#include <array>
#include <optional>

namespace glyfora {

// The scratch raster: the hidden surface the letters are drawn on and measured.
inline constexpr int kScratchWidth = 500;
inline constexpr int kScratchHeight = 100;
// Each contextual form is cut into a square image of this size.
inline constexpr int kFormImageSize = 100;

// The rectangles the scans visit, inclusive.
struct ScanWindow {
    int lastX;
    int lastY;
};
// The left and right scans look at columns 0-99 only.
inline constexpr ScanWindow kSquareWindow{99, 99};
// The top and bottom scans look at columns 0-396.
inline constexpr ScanWindow kWideWindow{396, 99};

// The four form images, Img1 to Img4: form k is cut into element k - 1.
using FormImages = std::array<Raster, 4>;

// Whitens the whole scratch raster, so that nothing an earlier drawing left beyond column 99
// can reach the top and bottom scans of a later one.
void ClearScratch(Raster& scratch);
// Whitens x 0-99, y 0-99 of each of the four form images.
void ClearFormImages(FormImages& forms);

// Each scan gives the outermost line holding ink in its window, or 0 when the window holds none.
// Reads outside the raster count as ink, as they do pixel by pixel.
int RightmostInkColumn(const Raster& scratch);
int LeftmostInkColumn(const Raster& scratch);
int TopInkRow(const Raster& scratch);
int BottomInkRow(const Raster& scratch);

// Both column scans at once, for callers that want both: the same answers in one pass.
struct InkColumns {
    int leftmost;
    int rightmost;
};
InkColumns LeftmostAndRightmostInkColumns(const Raster& scratch);

// How many pixels of row y hold ink.
int InkPixelsInRow(const Raster& raster, int y);

// The first and last columns holding ink in rows top..bottom, over the whole raster; nothing
// when those rows hold none.
std::optional<InkColumns> InkColumnsInRows(const Raster& raster, int top, int bottom);

// The smallest rectangle, inclusive, that holds every ink pixel of an image of 32-bit pixels
// (white where all 24 colour bits are set, as in a raster); nothing for an image without ink.
struct InkBox {
    int left, top, right, bottom;
};
std::optional<InkBox> InkBoxOf(const QImage& image);

} // namespace glyfora
