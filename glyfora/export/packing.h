#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace glyfora {

// How the C output packs a form's pixels into bytes: a row at a time, eight pixels a byte from
// the left, or a page of eight rows at a time, a column a byte from the top; the first pixel in
// bit 0 (Lsb) or in bit 7 (Msb).
enum class Packing { RowsLsb, RowsMsb, PagesLsb, PagesMsb };

// Where one pixel of a form goes among the bytes that follow the width and the height.
struct PixelPlace {
    std::size_t byte;
    int bit;
};

// One way of packing, everything the command line and the C output know of it. A new packing is
// one more row of Packings().
struct PackingRow {
    Packing packing;
    std::string_view name;        // as --pack spells it and each array's comment names it
    std::string_view description; // the lines of the C file's first comment on the arrays' layout
    // The place of pixel (x, y) of a form of the given width; a line of the array holds the bytes
    // of one row or page, the bytes up to the last column's pixel of the line's first row.
    PixelPlace (*place)(int x, int y, int width);
    std::string_view pixelExpression; // C: whether pixel (x, y) of the array glyph holds ink
    // The firmware font's: the packing's number (GLYPH__PACKING; 0 is the dense one, which has
    // no row), then C expressions in a glyph's width w, height h and pixel (x, y): its bytes, the
    // byte of a pixel from the glyph's first and the bit of that byte.
    int firmwareNumber;
    std::string_view firmwareBytes;
    std::string_view firmwareByte;
    std::string_view firmwareBit;
};

// Every packing, the default first.
std::span<const PackingRow> Packings();
const PackingRow& PackingOf(Packing packing);

} // namespace glyfora
