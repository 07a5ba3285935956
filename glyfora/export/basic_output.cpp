#include "basic_output.h"

namespace glyfora {

std::string BasicText(const std::vector<ExportedLetter>& letters) {
    std::string text;
    for (const ExportedLetter& letter : letters) {
        if (&letter != &letters.front())
            text += "\r\n";
        for (const ExportedForm& form : letter.forms) {
            text += FormLabel(letter.letter, form.number);
            text += ":\r\n";
            text += form.dataText;
            text += "\r\n";
        }
    }
    return text;
}

} // namespace glyfora
