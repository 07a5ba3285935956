/*
 * Cuts the four joining forms of a letter out of text drawings. The band rows are measured first
 * and kept in the extraction state, so that must happen before any form is cut. Each form is then
 * drawn alone in one shared scratch raster, and its ink within the band gives its width and image.
 */
#include "exact_forms.h"

#include "text/joining_type.h"

#include <algorithm>
#include <optional>

namespace glyfora {

std::string FormContext(char letter, int formNumber) {
    const std::string c(1, letter);
    const std::string zwj(1, ZeroWidthJoiner);
    const std::string rlm(1, RightToLeftMark);
    switch (formNumber) {
    case 1:
        return rlm + c + zwj + rlm;
    case 2:
        return rlm + zwj + c + zwj + rlm;
    case 3:
        return rlm + zwj + c + rlm;
    // Any number outside 1 to 3 gets the isolated context; none is rejected.
    default:
        return rlm + c + rlm;
    }
}

bool HasFormsJoinedAfter(char letter) {
    return JoinsAfter(JoiningTypeOf(letter));
}

// Without forms joined after, 1 gives 4 and 2 gives 3; results above 2 map to themselves, so one
// copy is enough.
int DrawnForm(char letter, int formNumber) {
    if (HasFormsJoinedAfter(letter) || formNumber > 2)
        return formNumber;
    return formNumber == 1 ? 4 : 3;
}

void RunExactExtraction(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter,
                        std::string_view top, std::string_view bottom) {
    MeasureBand(state, rasters, drawer, top, bottom);
    CutExactForms(state, rasters, drawer, letter);
}

void CutExactForms(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter,
                   const DrawnFormReader& read) {
    state.JoinWidth = 0;
    ClearFormImages(rasters.forms);

    Raster& scratch = rasters.scratch;
    for (int k = kFormCount; k >= 1; --k) {
        const int drawn = DrawnForm(letter, k);
        const std::size_t i = std::size_t(k - 1);
        if (drawn != k) {
            // Forms 3 and 4 come first, so the form this one stands for is already cut.
            state.FormWidth[i] = state.FormWidth[std::size_t(drawn - 1)];
            rasters.forms[i] = rasters.forms[std::size_t(drawn - 1)];
            continue;
        }
        // The raster is shared, so ink left from the previous form would widen this one's columns.
        ClearScratch(scratch);
        drawer.DrawString(scratch, FormContext(letter, k));
        if (read)
            read(k, scratch);
        const std::optional<InkColumns> ink = InkColumnsInRows(scratch, state.BandTop, state.BandBottom);
        // Both end columns count: ink from 5 to 9 is 5 wide.
        state.FormWidth[i] = ink ? ink->rightmost - ink->leftmost + 1 : 0;
        if (ink)
            CutColumns(state, scratch, rasters.forms[i], ink->leftmost, ink->rightmost, ink->leftmost);
    }
}

} // namespace glyfora
