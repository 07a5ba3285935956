/*
 * Walks the exported forms letter by letter and turns what it finds in their measured data into
 * text, so the warnings come out in the order of the letters and of their forms.
 */
#include "export_warnings.h"

#include "text/windows1256.h"

#include <algorithm>

namespace glyfora {
namespace {

std::string FormTitle(char letter, int formNumber) {
    return FormLabel(letter, formNumber) + " (" + FormName(formNumber) + " form of " +
           Windows1256ToUtf8(std::string_view(&letter, 1)) + ")";
}

// Any nonzero byte counts as ink; with no rows at all the answer is false, so such a form is
// reported as empty.
bool HoldsInk(const FormData& data) {
    return std::any_of(data.rows.begin(), data.rows.end(), [](std::uint8_t b) { return b != 0; });
}

} // namespace

std::vector<std::string> FormWarnings(const std::vector<ExportedLetter>& letters, int pointSize,
                                      bool outputNamesWidths) {
    std::vector<std::string> warnings;
    bool bandTold = false;
    for (const ExportedLetter& letter : letters) {
        for (const ExportedForm& form : letter.forms) {
            if (form.drawnAs != form.number)
                continue; // the form it stands for is told about
            const FormData& data = form.data;
            // The flag outlives both loops, so one low band gives one line, not one for each form:
            // a height of 7 warns, 8 does not.
            if (!bandTold && data.height < kLowestLegibleBand) {
                warnings.push_back("at " + std::to_string(pointSize) + " points the band is " +
                                   std::to_string(data.height) +
                                   " pixels high, too low to hold the letters (" +
                                   std::to_string(kLowestLegibleBand) + " or more are needed)");
                bandTold = true;
            }
            // Width is tested before ink, so a form gets at most one of these two messages. With
            // outputNamesWidths set, a width of 0 or less adds nothing here and still skips the
            // ink test.
            if (data.width < 1) {
                if (!outputNamesWidths)
                    warnings.push_back(FormTitle(letter.letter, form.number) + " is " +
                                       std::to_string(data.width) + " x " + std::to_string(data.height) +
                                       ": a form of zero or negative width holds no pixels");
            } else if (!HoldsInk(data)) {
                warnings.push_back(FormTitle(letter.letter, form.number) + " holds no ink");
            }
        }
    }
    return warnings;
}

} // namespace glyfora
