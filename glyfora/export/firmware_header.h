#pragma once

#include "export_options.h"
#include "extract/glyph_model.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace glyfora {

struct FirmwareHeaderOptions {
    std::string prefix = "glyph"; // names every symbol (prefix_...) and macro (PREFIX_...); a C
                                  // identifier, checked by the caller
    // How each glyph's pixels are packed: one of the padded packings of the C output, or, when
    // empty, the dense one: the rows one after the other with no padding, pixel i of the glyph
    // (row by row from the top left) in bit i % 8 of byte i / 8.
    std::optional<Packing> packing;
};

// A model the header cannot hold: a bitmap wider or higher than 255, an offset or advance out
// of its byte, a text that is neither one character nor lam + alef.
struct FirmwareHeaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The single-header firmware font: a manual, the declarations, and behind
// PREFIX_IMPLEMENTATION the font's compact tables and the routines that draw a line of text
// (glyfora/firmware/), every name carrying the prefix.
std::string FirmwareHeaderText(const GlyphModel& model, const FirmwareHeaderOptions& options = {});

// The number of bytes of the font's tables, as a compiler lays them out on an 8-bit chip.
std::size_t FirmwareDataBytes(const GlyphModel& model, const FirmwareHeaderOptions& options = {});

} // namespace glyfora
