#include "c_output.h"

#include "raster/windows1256.h"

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
    const char16_t u = Windows1256ToUtf16(letter)[0];
    const std::string name = CodePointName(u);
    const bool shows = u > 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0) && u != 0x200C && u != 0x200D &&
                       u != 0x200E && u != 0x200F;
    return shows ? CommentSafe(Windows1256ToUtf8(std::string_view(&letter, 1))) + " (" + name + ")" : name;
}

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

void AppendArray(std::string& out, const std::string& label, char letter, int formNumber,
                 const FormData& data) {
    out += "/* " + label + ": " + LetterName(letter) + ", " + FormName(formNumber) + " form, " +
           std::to_string(data.width) + " x " + std::to_string(data.height) + "\n";
    for (int y = 0; y < data.height; ++y) {
        out += " * ";
        for (int x = 0; x < data.width; ++x)
            out += data.ink(x, y) ? '#' : '.';
        out += '\n';
    }
    out += " */\n";
    out += "const unsigned char " + label + "[] = {\n    " + HexByte(std::uint8_t(data.width)) + ", " +
           HexByte(std::uint8_t(data.height)) + ",\n";
    for (int y = 0; y < data.height; ++y) {
        out += "   ";
        for (int b = 0; b < data.bytesPerRow; ++b)
            out += ' ' + HexByte(data.rows[std::size_t(y * data.bytesPerRow + b)]) + ',';
        out += '\n';
    }
    out += "};\n\n";
}

} // namespace

CSource CSourceText(const std::vector<ExportedLetter>& letters, const ExportOptions& options) {
    CSource source;
    std::string& out = source.text;
    out += "/* Contextual forms of " + CommentSafe(options.font.family) + " " +
           std::to_string(options.font.pointSize) + " pt" + StyleName(options.font) + ", calibration " +
           std::to_string(options.calibration) + ", made by glyfora-export.\n";
    out += " * Each glyph_<code>_<form> array holds the width, the height, then the rows from the top,\n"
           " * (width + 7) / 8 bytes a row, the leftmost pixel of a byte in bit 0.\n"
           " * Forms: 1 initial, 2 medial, 3 final, 4 isolated. */\n\n"
           "#include <stddef.h>\n\n";

    std::string index;
    for (const ExportedLetter& letter : letters) {
        std::array<std::string, 4> entries{"NULL", "NULL", "NULL", "NULL"};
        bool any = false;
        for (const ExportedForm& form : letter.forms) {
            const FormData data = ReadFormData(form.dataText);
            const std::string label = FormLabel(letter.letter, form.number);
            if (data.width < 1 || data.width > 0xFF || data.height < 1 || data.height > 0xFF) {
                source.leftOut.push_back(label + " (" + FormName(form.number) + " form of " +
                                         Windows1256ToUtf8(std::string_view(&letter.letter, 1)) +
                                         ") is left out of the C output: it is " +
                                         std::to_string(data.width) + " x " + std::to_string(data.height));
                continue;
            }
            AppendArray(out, label, letter.letter, form.number, data);
            entries[std::size_t(form.number - 1)] = label;
            any = true;
        }
        if (any)
            index += "    [" + HexByte(static_cast<std::uint8_t>(letter.letter)) + "] = {" + entries[0] +
                     ", " + entries[1] + ", " + entries[2] + ", " + entries[3] + "},\n";
    }

    out +=
        "/* glyph_index[code][form - 1]: the array of that form of the letter with that code, or NULL. */\n"
        "const unsigned char *const glyph_index[256][4] = {\n";
    out += index.empty() ? "    {NULL},\n" : index;
    out += "};\n";
    return source;
}

} // namespace glyfora
