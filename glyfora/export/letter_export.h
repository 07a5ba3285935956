#pragma once

#include "export_options.h"

#include "raster/text_drawer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyfora {

// A form's numbers read back from its data text, so that every output holds the bytes of the
// BASIC text and nothing computed beside it.
struct FormData {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerRow = 0;   // as the data text packs a row; 0 or less for no bytes
    std::vector<std::uint8_t> rows; // height rows of bytesPerRow bytes, row 0 first

    // Whether the pixel at (x, y) of the form holds ink in the data; false outside the data.
    bool ink(int x, int y) const;
};

// One contextual form of a letter as the window's memo holds it.
struct ExportedForm {
    int number = 0;       // 1 initial, 2 medial, 3 final, 4 isolated
    std::string dataText; // exactly as ExportGlyphData gives it (Windows-1256 bytes)
    FormData data;        // read back from dataText once, for every output
    int drawnAs = number; // the form whose drawing it holds: another one where the letter has no such form
    int cutAbove = 0;     // pixels of the form's ink, drawn alone, above the band's top row ...
    int cutBelow = 0;     // ... and below its bottom row: the band cuts them off
};

struct ExportedLetter {
    char letter = 0;                 // its Windows-1256 byte
    std::vector<ExportedForm> forms; // in form order
};

// Takes the forms of each letter in turn on one set of rasters and keeps the forms the window
// shows: all four for a Persian letter, form 3 alone for any other character. Cut runs the
// window's extraction as it runs on each "Go"; Exact draws each form alone between joiners, and
// a letter that joins only the one before it gets its isolated form as form 1 and its final
// form as form 2.
std::vector<ExportedLetter> ExportLetters(const ExportOptions& options, TextDrawer& drawer,
                                          FormMethod method);

// The forms the text output holds: the exact ones for FormMethod::Exact, else the cut ones.
std::vector<ExportedLetter> ExportLetters(const ExportOptions& options, TextDrawer& drawer);

// One line, UTF-8, for each form whose ink the band cuts: its dots or its descender are lost in
// the output, which holds only the band's rows.
std::vector<std::string> BandCutWarnings(const std::vector<ExportedLetter>& letters);

// The name of a form in both outputs: "glyph_E5_1" for form 1 of heh.
std::string FormLabel(char letter, int formNumber);

// "initial", "medial", "final", "isolated".
const char* FormName(int formNumber);

// Reads the data line "data &W,&H,&b,..." of a form's text. Throws std::invalid_argument for a
// text that is not laid out as ExportGlyphData writes it.
FormData ReadFormData(std::string_view dataText);

} // namespace glyfora
