#pragma once

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

namespace glyfora {

// The window's controls show Unicode; the logic keeps Windows-1256 bytes. These convert at the
// edge between the two.

// The characters of a byte string, one for each byte.
QString ToQString(std::string_view bytes);

// The bytes of a field's text. The fields' validator keeps characters without a byte out, so
// every field text converts; a text that does not gives no bytes.
std::string ToBytes(const QString& text);

// A data text as a memo shows it: its CR LF line break becomes the memo's own line break. A CR or
// an LF of its own (a letter of code 13 or 10) would break the line as well and be lost, so each
// shows as its control picture, U+240D or U+240A, characters no byte of the code page stands for.
QString MemoText(std::string_view bytes);

// The way back, for copying: the text a memo shows, as its document's raw text gives it (a line
// break is a paragraph separator, a no-break space stays one), becomes the text of the bytes it
// stands for, line breaks CR LF.
QString CopiedMemoText(const QString& rawText);

// Refuses, as it is typed or pasted, a text holding a character that has no Windows-1256 byte,
// so the field keeps its previous text. An accepted text is shown as the characters of its
// bytes: a Persian yeh (U+06CC) typed on a Persian keyboard becomes the code page's yeh (0xED).
class Windows1256Validator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace glyfora
