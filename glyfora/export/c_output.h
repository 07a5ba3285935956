#pragma once

#include "export_options.h"
#include "letter_export.h"

#include <string>
#include <vector>

namespace glyfora {

struct CSource {
    std::string text;                 // C99, UTF-8 in comments only
    std::vector<std::string> leftOut; // one line for each form left out, UTF-8
};

// The C file: one array "const unsigned char glyph_<code>_<form>[]" for every form, holding the
// width, the height and the rows, the same bytes in the same order as the form's data text, with
// the form drawn in '#' and '.' in a comment above it; then the index
// "const unsigned char *const glyph_index[256][4]" by code and form - 1, NULL where a form is
// missing. A form whose width is not 1-255 has no array: zero or negative widths hold no picture
// and no wider one fits the width byte.
CSource CSourceText(const std::vector<ExportedLetter>& letters, const ExportOptions& options);

} // namespace glyfora
