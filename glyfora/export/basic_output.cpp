/*
 * Writes the exported letters and the joining table as one BASIC text. BasicText goes through the
 * letters in order and writes data only for forms drawn as themselves, putting the labels of the
 * forms that share a drawing above it. AppendJoiningTypes then closes the text with the table a
 * program needs to choose among those labels.
 */
#include "basic_output.h"

#include "text/joining_type.h"

namespace glyfora {
namespace {

void AppendJoiningTypes(std::string& text) {
    text += "joining_types:\r\n"
            "' The joining type of each code 0-255, 16 codes a line: 0 joins neither side, 1 joins\r\n"
            "' only the letter before it (at its right), 2 joins both sides, 3 makes its neighbours\r\n"
            "' join and keeps its own shape (tatweel, zero-width joiner), 4 a mark, passed over when\r\n"
            "' looking for a letter's neighbours, 5 joins only the letter after it.\r\n"
            "' A letter of type 1 or 2 joins the one before it when that is of type 2, 3 or 5; a\r\n"
            "' letter of type 2 or 5 joins the one after it when that is of type 1, 2 or 3. Joined on\r\n"
            "' both sides it takes form 2, only after it form 1, only before it form 3, else form 4.\r\n";
    const auto& types = Windows1256JoiningTypes();
    for (std::size_t line = 0; line < 16; ++line) {
        text += "data ";
        for (std::size_t i = 0; i < 16; ++i) {
            if (i > 0)
                text += ',';
            // The numeric value of the type is the file's format, and it has to stay a single
            // digit.
            text += char('0' + static_cast<int>(types[line * 16 + i]));
        }
        text += "\r\n";
    }
}

} // namespace

std::string BasicText(const std::vector<ExportedLetter>& letters) {
    std::string text;
    for (const ExportedLetter& letter : letters) {
        for (const ExportedForm& form : letter.forms) {
            if (form.drawnAs != form.number) {
                text += "' ";
                text += letter.letter;
                text += " joins only the letter before it: form 1 is its form 4 and form 2 its form 3\r\n";
                // One comment covers the letter, however many of its forms stand in for others.
                break;
            }
        }
        for (const ExportedForm& form : letter.forms) {
            if (form.drawnAs != form.number)
                continue;
            // With form 1 drawn as form 4, the label of form 1 comes directly above that of form
            // 4, so RESTORE to either reads the same data. The form itself is skipped here because
            // its own label follows.
            for (const ExportedForm& other : letter.forms)
                if (other.drawnAs == form.number && &other != &form)
                    text += FormLabel(letter.letter, other.number) + ":\r\n";
            text += FormLabel(letter.letter, form.number);
            text += ":\r\n";
            text += form.dataText;
            text += "\r\n";
        }
        text += "\r\n";
    }
    AppendJoiningTypes(text);
    return text;
}

} // namespace glyfora
