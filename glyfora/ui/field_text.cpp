/*
 * Converts between the program's Windows-1256 bytes and the text that Qt widgets show, copy and
 * accept. MemoText gives stray line-break bytes a visible picture, and CopiedMemoText turns those
 * pictures back into the bytes' characters.
 */
#include "field_text.h"

#include "text/windows1256.h"

namespace glyfora {

QString ToQString(std::string_view bytes) {
    return Windows1256ToQString(bytes);
}

std::string ToBytes(const QString& text) {
    // One unmappable character makes the whole result empty, because the conversion clears its
    // bytes on failure.
    return QStringToWindows1256(text).bytes;
}

namespace {

constexpr char16_t kCarriageReturnPicture = u'\u240D';
constexpr char16_t kLineFeedPicture = u'\u240A';

} // namespace

QString MemoText(std::string_view bytes) {
    const QString text = ToQString(bytes);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a CR LF pair becomes a line break; CR LF CR gives one break and then the CR
        // picture.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (c == u'\r') {
            shown += kCarriageReturnPicture;
        } else if (c == u'\n') {
            shown += kLineFeedPicture;
        } else {
            shown += c;
        }
    }
    return shown;
}

QString CopiedMemoText(const QString& rawText) {
    QString copied;
    copied.reserve(rawText.size() + 1);
    // The pictures have no Windows-1256 byte, so they cannot be confused with characters of the
    // original text.
    for (const QChar c : rawText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n')
            copied += QStringLiteral("\r\n");
        else if (c == kCarriageReturnPicture)
            copied += u'\r';
        else if (c == kLineFeedPicture)
            copied += u'\n';
        else
            copied += c;
    }
    return copied;
}

QValidator::State Windows1256Validator::validate(QString& input, int& /*pos*/) const {
    const Windows1256Result converted = QStringToWindows1256(input);
    if (!converted.ok())
        return Invalid;
    // One character gives one byte, so the cursor stays where it was.
    const QString shown = ToQString(converted.bytes);
    // Shows what the bytes will hold: a typed U+06CC is replaced by the character of byte 0xED.
    if (shown.size() == input.size())
        input = shown;
    return Acceptable;
}

} // namespace glyfora
