#pragma once

#include "letter_export.h"

#include <string>
#include <vector>

namespace glyfora {

// The BASIC file: for every form a label line "glyph_<code>_<form>:" to RESTORE to, then the
// form's data text as the window's memo holds it; CR LF after every line and a blank line
// between letters. A form that stands for another of the same letter (a letter that joins only
// the one before it has no initial or medial form of its own) gets its label beside that form's,
// under a comment saying so. Last, under the label "joining_types:", the joining type of each of
// the 256 codes, with comments on how to choose a form from them. Windows-1256 bytes, so the
// letter in each comment is one byte.
std::string BasicText(const std::vector<ExportedLetter>& letters);

} // namespace glyfora
