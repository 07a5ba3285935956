#pragma once

#include "export_options.h"
#include "extract/glyph_model.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyfora {

struct FirmwareHeaderOptions {
    std::string prefix = "glyph"; // names every symbol (prefix_...) and macro (PREFIX_...); a C
                                  // identifier, checked by the caller
    // How each glyph's pixels are packed: one of the padded packings of the C output, or, when
    // empty, the dense one: the rows one after the other with no padding, pixel i of the glyph
    // (row by row from the top left) in bit i % 8 of byte i / 8.
    std::optional<Packing> packing;
    char32_t yehFor0xED = 0x06CC; // the character Windows-1256 byte 0xED (and a missing U+064A) is drawn as
    // Bits of coverage a pixel: 1 for one-bit glyphs, or 2, 4 or 8 for an antialiased font made
    // from the model's coverage (at each of its phases), compressed.
    int bpp = 1;
};

// A model the header cannot hold: a bitmap wider or higher than 255, an offset or advance out
// of its byte, a text that is neither one character nor lam + alef.
struct FirmwareHeaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One table of a firmware font, as the routines read it.
struct FirmwareTable {
    std::string name;                            // after the prefix: "codes" is glyph__codes
    std::string type;                            // of an element: unsigned char, short or long
    std::string description;                     // the comment above the table in the header
    std::vector<long> values;                    // each in the range of its type
    std::map<std::size_t, std::string> comments; // shown before the element of that index

    std::size_t elementBytes() const; // 1, 2 or 4, as an 8-bit chip lays the type out
    std::size_t bytes() const;        // an empty table still holds one element
};

// Everything a firmware font is made of: the tables and the numbers the routines are built with
// (the header writes each number as a macro GLYPH__<NAME>, and each type as a typedef). The
// tables stand in the order of the header; each holds values for the routines of
// glyfora/firmware/font_impl.c.
struct FirmwareTables {
    // The C types of a character (its index in codes), a glyph (its index in the records), a
    // code point, and a bit position in the records and the dense bitmaps.
    std::string charType, glyphType, codeType, bitType;
    std::optional<Packing> packing; // as the options asked; empty for the dense packing
    int ascent = 0, descent = 0;    // the line box, which holds the hollow box too
    // The fields of a glyph's record, in this order, each this many bits; left and top are
    // stored less leftMin and topMin.
    int advanceBits = 0, widthBits = 0, heightBits = 0, leftBits = 0, topBits = 0;
    int leftMin = 0, topMin = 0;
    // Each glyph's reach (the whole pixels a line's width takes past the pen where the glyph
    // ends it) in reachBits bits (0, 1, 2, 4 or 8), counted up to reachMax64 (1/64 pixel).
    int reachBits = 0, reachMax64 = 0xFFFF;
    // Where the opening, closing and hyphen characters start in breaks (after the no-break spaces).
    std::size_t breaksOpen = 0, breaksClose = 0, breaksHyphen = 0;
    // An antialiased font (bpp 2, 4 or 8): a record for each phase of each glyph (glyph g at phase
    // p is record g * phases + p), each with a last field of sizeBits, the bits of its coverage,
    // which is in the prefix code of codeCounts and codeSymbols, no code longer than codeMax bits.
    int bpp = 1, phases = 1, sizeBits = 0, codeMin = 0, codeMax = 0; // codes of codeMin to codeMax bits
    long noChar = 0;          // the character index that stands for none (draws the hollow box)
    long lam = 0;             // the index of lam, or noChar
    char32_t yeh = 0;         // the character byte 0xED and a missing Arabic yeh are drawn as
    std::size_t glyphs = 0;   // the hollow box, then the glyphs only the laid-out strings use
    std::size_t boxGlyph = 0; // the hollow box's index
    int stringBias = 0;       // whole pixels added to every string glyph's place from the right edge
    int stringDyMin = 0;      // the least baseline shift of a string glyph, which glyph__string_dy adds to

    // Characters and forms.
    FirmwareTable codes, classes, first, oddChar, oddForms, breaks;
    FirmwareTable ligAlef, ligGlyph;              // ligatures
    FirmwareTable mirrorOf, mirrorTo, mirrorKind; // mirrored characters
    FirmwareTable kernFirst, kernSecond, kernAdjust;
    FirmwareTable markBase, markMark, markDx, markDy; // marks placed over a base elsewhere than over alef
    FirmwareTable codes1256, chars1256;               // the Windows-1256 code page
    FirmwareTable records, reach, bitmapAt, bitmaps;
    FirmwareTable codeCounts, codeSymbols; // an antialiased font's prefix code
    // The strings laid out by the engine: where each one's glyphs start, its width, and for each
    // glyph its index and place.
    FirmwareTable stringFirst, stringWidth, stringGlyph, stringRight, stringDy;

    int recordBits() const { return advanceBits + widthBits + heightBits + leftBits + topBits + sizeBits; }
    std::vector<const FirmwareTable*> all() const; // in the header's order
    std::size_t bytes() const;                     // of every table on an 8-bit chip
    std::size_t boxBytes() const;                  // of the tables only the box routines read
};

// The text with every name that starts with glyph_ or GLYPH_ under the prefix instead
// (prefix_ and PREFIX_).
std::string WithPrefix(const std::string& text, const std::string& prefix);

// The tables of a model's font; throws FirmwareHeaderError for a model they cannot hold.
FirmwareTables MakeFirmwareTables(const GlyphModel& model, const FirmwareHeaderOptions& options = {});

// The single-header firmware font: a manual, the declarations, and behind
// PREFIX_IMPLEMENTATION the font's compact tables and the routines that draw a line of text
// (glyfora/firmware/), every name carrying the prefix.
std::string FirmwareHeaderText(const GlyphModel& model, const FirmwareHeaderOptions& options = {});

// The number of bytes of the font's tables, as a compiler lays them out on an 8-bit chip.
std::size_t FirmwareDataBytes(const GlyphModel& model, const FirmwareHeaderOptions& options = {});

} // namespace glyfora
