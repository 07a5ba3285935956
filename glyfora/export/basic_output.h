#pragma once

#include "letter_export.h"

#include <string>
#include <vector>

namespace glyfora {

// The BASIC file: for every form a label line "glyph_<code>_<form>:" to RESTORE to, then the
// form's data text as the window's memo holds it; CR LF after every line and a blank line
// between letters. Windows-1256 bytes, so the letter in each comment is one byte.
std::string BasicText(const std::vector<ExportedLetter>& letters);

} // namespace glyfora
