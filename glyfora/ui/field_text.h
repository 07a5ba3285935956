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

// A data text as a memo shows it: its CR LF line break becomes the memo's own line break.
QString MemoText(std::string_view bytes);

// Refuses, as it is typed or pasted, a text holding a character that has no Windows-1256 byte,
// so the field keeps its previous text. An accepted text is shown as the characters of its
// bytes: a Persian yeh (U+06CC) typed on a Persian keyboard becomes the code page's yeh (0xED).
class Windows1256Validator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace glyfora
