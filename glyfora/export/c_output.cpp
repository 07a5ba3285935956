/*
 * Builds one C text holding an array for each form with a drawing of its own, a table that finds
 * them by code and form, and the routines that choose and read them. CSourceText drives the work:
 * AppendArray writes the arrays with bytes from PackedLines, while the table's rows gather in a
 * separate string and go in after the arrays they name. AppendFormSelection comes last because its
 * glyph_bitmap reads that table. The PackingRow chosen in the options serves both the writing of
 * the bytes and the pixel reader, so the two have to agree.
 */
#include "c_output.h"

#include "firmware/firmware_text.h"

#include "text/character_name.h"
#include "text/joining_type.h"
#include "text/windows1256.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace glyfora {
namespace {

// Nothing taken from outside may close a comment early.
std::string CommentSafe(std::string_view text) {
    std::string safe;
    for (char c : text) {
        if (c == '/' && !safe.empty() && safe.back() == '*')
            safe += ' ';
        safe += c;
    }
    return safe;
}

// "ه (U+0647)", or only the code point for a character that does not show on a line.
std::string LetterName(char letter) {
    // A Windows-1256 byte converts to exactly one UTF-16 unit, so the first unit is the whole
    // character.
    const char16_t u = Windows1256ToUtf16(letter)[0];
    const std::string name = CodePointName(u);
    // Neither a blank nor the joiners and direction marks show in a comment either.
    const bool shows = u != 0x20 && !IsControlCharacter(u) && !(u >= 0x200C && u <= 0x200F);
    return shows ? CommentSafe(Windows1256ToUtf8(std::string_view(&letter, 1))) + " (" + name + ")" : name;
}

// Each name brings its own leading blank, so the result can follow " pt" directly: bold and
// underline give " bold underlined", and a plain font gives nothing.
std::string StyleName(const FontSpec& font) {
    std::string style;
    for (auto [on, name] :
         {std::pair{font.bold, " bold"}, {font.underline, " underlined"}, {font.strikeOut, " struck out"}})
        if (on)
            style += name;
    return style;
}

std::string HexByte(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(b));
    return text;
}

// The form's bytes in the packing, a line of text for each row or page: the place of the last
// pixel ends the last line. Rows with the leftmost pixel in bit 0 are the data text's own bytes.
std::vector<std::vector<std::uint8_t>> PackedLines(const FormData& data, const PackingRow& packing) {
    std::vector<std::vector<std::uint8_t>> lines;
    // An empty form has no last pixel whose place could be asked for.
    if (data.width < 1 || data.height < 1)
        return lines;
    // The last pixel of the top row tells how long a line is. Where a byte holds eight pixels of a
    // row, width 10 puts pixel 9 in byte 1, so a line is two bytes.
    const std::size_t lineBytes = packing.place(data.width - 1, 0, data.width).byte + 1;
    // The bottom right pixel has to lie in the last byte of the last line. That makes the size a
    // whole number of lines, which the slicing below relies on to stay inside the buffer.
    std::vector<std::uint8_t> bytes(packing.place(data.width - 1, data.height - 1, data.width).byte + 1);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.ink(x, y)) {
                const PixelPlace place = packing.place(x, y, data.width);
                // Several pixels share a byte, so each bit is added to those already there.
                bytes[place.byte] |= std::uint8_t(1u << place.bit);
            }
    for (std::size_t start = 0; start < bytes.size(); start += lineBytes)
        lines.emplace_back(bytes.begin() + std::ptrdiff_t(start),
                           bytes.begin() + std::ptrdiff_t(start + lineBytes));
    return lines;
}

// Width and height have to lie between 1 and 255, as each is stored in one byte at the front of
// the array; CSourceText checks this before calling. The pixel bytes begin at index 2.
void AppendArray(std::string& out, const std::string& label, char letter, int formNumber,
                 const FormData& data, const PackingRow& packing) {
    out += "/* " + label + ": " + LetterName(letter) + ", " + FormName(formNumber) + " form, " +
           std::to_string(data.width) + " x " + std::to_string(data.height) + "\n";
    for (int y = 0; y < data.height; ++y) {
        out += " * ";
        for (int x = 0; x < data.width; ++x)
            out += data.ink(x, y) ? '#' : '.';
        out += '\n';
    }
    out += " */\n";
    out += "const unsigned char " + label + "[] = { /* " + std::string(packing.name) + " */\n    " +
           HexByte(std::uint8_t(data.width)) + ", " + HexByte(std::uint8_t(data.height)) + ",\n";
    // Sixteen bytes a line at most, so that a page of a wide form stays readable.
    for (const auto& line : PackedLines(data, packing)) {
        for (std::size_t b = 0; b < line.size(); ++b) {
            // Each row or page starts a new text line, and a longer one wraps: 20 bytes print as
            // 16 and then 4.
            if (b % 16 == 0)
                out += b == 0 ? "   " : "\n   ";
            out += ' ' + HexByte(line[b]) + ',';
        }
        out += '\n';
    }
    out += "};\n\n";
}

// How a program chooses and draws the forms: the joining type of every code from the Unicode
// character data, the form-selection routine over it, and a reader of single pixels.
void AppendFormSelection(std::string& out, const PackingRow& packing) {
    // The order matters in the generated C: the table comes before the macro that reads it, and
    // both macros come before the form routines that follow.
    out += '\n';
    out += kFirmwareJoining;
    out += "\n/* The joining type of the character of each code. */\n"
           "const unsigned char glyph_joining_type[256] = {\n";
    const auto& types = Windows1256JoiningTypes();
    for (std::size_t line = 0; line < 16; ++line) {
        // The comment in front of each line gives its first code: 0x00, 0x10 and so on up to 0xF0.
        out += "    /* " + HexByte(std::uint8_t(line * 16)) + " */";
        for (std::size_t i = 0; i < 16; ++i)
            out += ' ' + std::to_string(static_cast<int>(types[line * 16 + i])) + ',';
        out += '\n';
    }
    out += "};\n\n"
           "#define GLYPH__DEF static inline\n"
           "#define GLYPH__JOINING_1256(byte) glyph_joining_type[byte]\n\n";
    out += kFirmwareForms;
    out += R"(
/* The array to draw for a form of a code: glyph_index[code][form - 1], or where this file has no
 * such form the code's final form (the only one of a character outside the Persian alphabet), or
 * NULL when there is nothing to draw. */
static inline const unsigned char *glyph_bitmap(unsigned char code, int form) {
    if (form >= 1 && form <= 4 && glyph_index[code][form - 1] != NULL)
        return glyph_index[code][form - 1];
    return glyph_index[code][2];
}

)";
    // The bounds are tested before the packing's expression runs, so the expression never has to
    // deal with a pixel outside the glyph.
    out += "/* Whether pixel (x, y) of a glyph array holds ink, (0, 0) at its top left; 0 outside it. */\n"
           "static inline int glyph_pixel(const unsigned char *glyph, int x, int y) {\n"
           "    if (x < 0 || y < 0 || x >= glyph[0] || y >= glyph[1])\n"
           "        return 0;\n"
           "    return ";
    // The expression is pasted in as it stands, so it has to use the parameter names glyph, x and
    // y, and find the same bit that place gave PackedLines, counting the two size bytes in front.
    out += packing.pixelExpression;
    out += ";\n}\n";
}

} // namespace

CSource CSourceText(const std::vector<ExportedLetter>& letters, const ExportOptions& options) {
    CSource source;
    std::string& out = source.text;
    const std::string method = options.forms == FormMethod::Exact
                                   ? ", each form drawn alone between zero-width joiners"
                                   : ", calibration " + std::to_string(options.calibration);
    // The family name comes from outside and lands inside a comment, hence CommentSafe.
    out += "/* Contextual forms of " + CommentSafe(options.font.family) + " " +
           std::to_string(options.font.pointSize) + " pt" + StyleName(options.font) + method +
           ", made by glyfora-export.\n";
    const PackingRow& packing = PackingOf(options.packing);
    // The description continues the comment opened above, so it must not close it, and it has to
    // end with a line break because the next text starts a new line.
    out += packing.description;
    out += " * Forms: 1 initial, 2 medial, 3 final, 4 isolated. glyph_shape() and glyph_form() at the\n"
           " * end choose the form of each letter of a text, glyph_bitmap() and glyph_pixel() draw it. */\n\n"
           "#include <stddef.h>\n\n";

    // Rows are collected here during the loop because C needs the arrays declared before the table
    // can name them.
    std::string index;
    for (const ExportedLetter& letter : letters) {
        std::array<std::string, 4> entries{"NULL", "NULL", "NULL", "NULL"};
        const bool standsIn = std::any_of(letter.forms.begin(), letter.forms.end(),
                                          [](const ExportedForm& f) { return f.drawnAs != f.number; });
        if (standsIn)
            out += "/* " + LetterName(letter.letter) +
                   " joins only the letter before it: it has no initial or medial form, so\n * " +
                   FormLabel(letter.letter, 1) + " and " + FormLabel(letter.letter, 2) +
                   " in glyph_index are its isolated and final forms. */\n";
        for (const ExportedForm& form : letter.forms) {
            // A form that stands in for another gets no array; the inner loop below gives it the
            // label of the form it is drawn as.
            if (form.drawnAs != form.number)
                continue;
            const FormData& data = form.data;
            const std::string label = FormLabel(letter.letter, form.number);
            // A side above 255 would not fit its size byte, and a side below 1 leaves nothing to
            // draw. Skipping the form also skips the inner loop below, so the entries of forms
            // drawn as it stay NULL too.
            if (data.width < 1 || data.width > 0xFF || data.height < 1 || data.height > 0xFF) {
                source.leftOut.push_back(label + " (" + FormName(form.number) + " form of " +
                                         Windows1256ToUtf8(std::string_view(&letter.letter, 1)) +
                                         ") is left out of the C output: it is " +
                                         std::to_string(data.width) + " x " + std::to_string(data.height));
                continue;
            }
            AppendArray(out, label, letter.letter, form.number, data, packing);
            // The form matches itself here as well. If form 1 is drawn as form 4, the label of
            // form 4 goes into entries 0 and 3.
            for (const ExportedForm& other : letter.forms)
                if (other.drawnAs == form.number)
                    entries[std::size_t(other.number - 1)] = label;
        }
        // A letter without any array gets no row, since C fills the rows left out with null
        // pointers.
        if (entries != std::array<std::string, 4>{"NULL", "NULL", "NULL", "NULL"})
            index += "    [" + HexByte(static_cast<std::uint8_t>(letter.letter)) + "] = {" + entries[0] +
                     ", " + entries[1] + ", " + entries[2] + ", " + entries[3] + "},\n";
    }

    out +=
        "/* glyph_index[code][form - 1]: the array of that form of the letter with that code, or NULL. */\n"
        "const unsigned char *const glyph_index[256][4] = {\n";
    // With no rows at all, a single {NULL} keeps the initializer from being empty, which C before
    // C23 does not allow.
    out += index.empty() ? "    {NULL},\n" : index;
    out += "};\n";
    AppendFormSelection(out, packing);
    return source;
}

} // namespace glyfora
