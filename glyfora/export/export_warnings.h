#pragma once

#include "letter_export.h"

#include <string>
#include <vector>

namespace glyfora {

// The lowest band, in pixels, that keeps a Persian letter's dots apart from its strokes: a
// character LCD's eight rows. A lower band still writes its forms, with a warning.
inline constexpr int kLowestLegibleBand = 8;

// One line, UTF-8, for each thing in the forms that would otherwise degrade in silence: a band
// too low to hold the letters, a form of zero or negative width (unless the output names those
// itself, as the C output does), a form with no ink in it.
std::vector<std::string> FormWarnings(const std::vector<ExportedLetter>& letters, int pointSize,
                                      bool outputNamesWidths);

} // namespace glyfora
