/*
 * Holds the table of packings and the lookup by enum value. Each row gives a pixel's place twice:
 * as a function called here and as C expressions in text for the generated output. The two must
 * agree, so a change to one needs the same change in the others of its row.
 */
#include "packing.h"

#include <array>

namespace glyfora {
namespace {

// Rounds up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2.
std::size_t RowBytes(int width) {
    return (std::size_t(width) + 7) / 8;
}

// Pixel (10, 1) at width 12 lies in byte 1 * 2 + 10 / 8 = 3, in bit 2, or bit 5 with msb.
PixelPlace RowPlace(int x, int y, int width, bool msb) {
    return {std::size_t(y) * RowBytes(width) + std::size_t(x / 8), msb ? 7 - x % 8 : x % 8};
}

// Pixel (3, 10) at width 12 lies in byte 1 * 12 + 3 = 15, in bit 2, or bit 5 with msb.
PixelPlace PagePlace(int x, int y, int width, bool msb) {
    return {std::size_t(y / 8) * std::size_t(width) + std::size_t(x), msb ? 7 - y % 8 : y % 8};
}

// The "glyph[2 + ...]" expressions skip the width and height bytes; place and the firmware
// expressions count from the first pixel byte. The first row is also what PackingOf falls back to,
// so the order matters.
const std::array<PackingRow, 4> kPackings{{
    {Packing::RowsLsb, "rows-lsb",
     " * Each glyph_<code>_<form> array holds the width, the height, then the rows from the top,\n"
     " * (width + 7) / 8 bytes a row, the leftmost pixel of a byte in bit 0.\n",
     [](int x, int y, int width) { return RowPlace(x, y, width, false); },
     "(glyph[2 + (size_t)y * (((size_t)glyph[0] + 7) / 8) + (size_t)x / 8] >> (x % 8)) & 1", 1,
     "(glyph__bit_t)(h) * (((w) + 7) / 8)",
     "(glyph__bit_t)(y) * (unsigned)(((w) + 7) / 8) + (unsigned)(x) / 8", "(x) % 8"},
    {Packing::RowsMsb, "rows-msb",
     " * Each glyph_<code>_<form> array holds the width, the height, then the rows from the top,\n"
     " * (width + 7) / 8 bytes a row, the leftmost pixel of a byte in bit 7.\n",
     [](int x, int y, int width) { return RowPlace(x, y, width, true); },
     "(glyph[2 + (size_t)y * (((size_t)glyph[0] + 7) / 8) + (size_t)x / 8] >> (7 - x % 8)) & 1", 2,
     "(glyph__bit_t)(h) * (((w) + 7) / 8)",
     "(glyph__bit_t)(y) * (unsigned)(((w) + 7) / 8) + (unsigned)(x) / 8", "7 - (x) % 8"},
    {Packing::PagesLsb, "pages-lsb",
     " * Each glyph_<code>_<form> array holds the width, the height, then (height + 7) / 8 pages\n"
     " * of eight rows from the top, width bytes a page, one for each column from the left, the\n"
     " * top pixel of a byte in bit 0.\n",
     [](int x, int y, int width) { return PagePlace(x, y, width, false); },
     "(glyph[2 + (size_t)(y / 8) * glyph[0] + (size_t)x] >> (y % 8)) & 1", 3,
     "(glyph__bit_t)(w) * (((h) + 7) / 8)", "(glyph__bit_t)((y) / 8) * (unsigned)(w) + (unsigned)(x)",
     "(y) % 8"},
    {Packing::PagesMsb, "pages-msb",
     " * Each glyph_<code>_<form> array holds the width, the height, then (height + 7) / 8 pages\n"
     " * of eight rows from the top, width bytes a page, one for each column from the left, the\n"
     " * top pixel of a byte in bit 7.\n",
     [](int x, int y, int width) { return PagePlace(x, y, width, true); },
     "(glyph[2 + (size_t)(y / 8) * glyph[0] + (size_t)x] >> (7 - y % 8)) & 1", 4,
     "(glyph__bit_t)(w) * (((h) + 7) / 8)", "(glyph__bit_t)((y) / 8) * (unsigned)(w) + (unsigned)(x)",
     "7 - (y) % 8"},
}};

} // namespace

std::span<const PackingRow> Packings() {
    return kPackings;
}

const PackingRow& PackingOf(Packing packing) {
    for (const PackingRow& row : kPackings)
        if (row.packing == packing)
            return row;
    // Reached only for a value that no row has; the default stands in for it.
    return kPackings.front();
}

} // namespace glyfora
