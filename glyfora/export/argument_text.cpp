/*
 * Turns command-line bytes into a QString, back into bytes, and into a form fit for messages.
 * ArgumentText stores a byte it cannot decode as one code unit, 0xDC00 plus the byte, and the
 * other two functions look for such units through IsKeptByte.
 */
#include "argument_text.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace glyfora {
namespace {

constexpr char16_t kKeptByte = 0xDC00;

// The range starts at 0x80 because a smaller byte is valid UTF-8 by itself. Byte 0xE9 is kept as
// 0xDCE9.
bool IsKeptByte(char16_t c) {
    return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF;
}

} // namespace

// Each valid UTF-8 sequence is its character; each byte of one that is not valid (ICU's U8_NEXT
// passes over its maximal part at once) is kept as itself.
QString ArgumentText(const QByteArray& bytes) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qsizetype length = bytes.size();
    QString text;
    for (qsizetype i = 0; i < length;) {
        const qsizetype start = i;
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            // U8_NEXT has already moved i past the bad bytes, so they run from start up to i.
            for (qsizetype k = start; k < i; ++k)
                text += QChar(char16_t(kKeptByte + s[k]));
        } else if (c <= 0xFFFF) {
            text += QChar(char16_t(c));
        } else {
            text += QChar(QChar::highSurrogate(char32_t(c)));
            text += QChar(QChar::lowSurrogate(char32_t(c)));
        }
    }
    return text;
}

QByteArray ArgumentBytes(const QString& text) {
    QByteArray bytes;
    qsizetype start = 0;
    // The extra step at i == text.size() flushes the text after the last kept byte; without it, an
    // argument with no kept byte would come back empty.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsKeptByte(text[i].unicode()))
            continue;
        bytes += text.mid(start, i - start).toUtf8();
        if (i < text.size())
            bytes += char(text[i].unicode() - kKeptByte);
        start = i + 1;
    }
    return bytes;
}

QString ArgumentForMessage(const QString& text) {
    QString shown;
    for (QChar c : text) {
        if (IsKeptByte(c.unicode()))
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode() - kKeptByte, 16).toUpper().rightJustified(2, QChar('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace glyfora
