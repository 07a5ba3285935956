#include "field_text.h"

#include "raster/windows1256.h"

namespace glyfora {

QString ToQString(std::string_view bytes) {
    return QString::fromStdU16String(Windows1256ToUtf16(bytes));
}

std::string ToBytes(const QString& text) {
    return Utf16ToWindows1256(text.toStdU16String()).bytes;
}

QString MemoText(std::string_view bytes) {
    QString text = ToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QValidator::State Windows1256Validator::validate(QString& input, int& /*pos*/) const {
    const Windows1256Result converted = Utf16ToWindows1256(input.toStdU16String());
    if (!converted.ok())
        return Invalid;
    // One character gives one byte, so the cursor stays where it was.
    const QString shown = ToQString(converted.bytes);
    if (shown.size() == input.size())
        input = shown;
    return Acceptable;
}

} // namespace glyfora
