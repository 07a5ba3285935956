#pragma once

#include "extraction.h"

#include <functional>
#include <string>

namespace glyfora {

// The zero-width joiner: beside a letter it makes the shaping engine choose the form joined on
// that side while drawing nothing of its own.
inline constexpr char ZeroWidthJoiner = '\x9E';

// The right-to-left mark: strong right-to-left and invisible.
inline constexpr char RightToLeftMark = '\xFE';

// What is drawn for a form of a letter: initial c+ZWJ, medial ZWJ+c+ZWJ, final ZWJ+c, isolated c,
// between two right-to-left marks. The drawing lays text in a left-to-right line, where a joiner
// at the edge of a right-to-left run would fall into a run of its own and join nothing; between
// the marks it stays in the letter's run.
std::string FormContext(char letter, int formNumber);

// Whether the letter has forms of its own that join the letter after it (initial and medial).
// A letter that joins only the one before it has none: its initial form is its isolated form and
// its medial form its final one.
bool HasFormsJoinedAfter(char letter);

// The form that stands for form k of the letter: k itself, or for a letter without forms joined
// after it, isolated for initial and final for medial.
int DrawnForm(char letter, int formNumber);

// Each form of the letter drawn alone in its joiner context and cut at its own ink columns over
// the band rows, into the four form images; FormWidth[k - 1] is its width (0 when it has no ink
// in the band). The band is measured as the window measures it; no joining letter is measured and
// JoinWidth is left 0. Throws std::logic_error when no font has been chosen.
void RunExactExtraction(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter,
                        std::string_view top, std::string_view bottom);

// What a caller may read off each drawing of a form alone: the scratch raster just after form k
// (a form drawn, not one standing for another) was drawn in its joiner context.
using DrawnFormReader = std::function<void(int formNumber, const Raster& scratch)>;

// The forms of RunExactExtraction by the band already measured (MeasureBand), so that a run over
// many letters measures the band once; JoinWidth is set to 0. Each drawing is handed to read,
// when given, before it is cut.
void CutExactForms(ExtractionState& state, GlyphRasters& rasters, TextDrawer& drawer, char letter,
                   const DrawnFormReader& read = {});

} // namespace glyfora
