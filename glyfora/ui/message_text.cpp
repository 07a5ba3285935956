/*
 * Prepares message text for display. ErrorBoxText shortens the quoted value in a message, or the
 * message as a whole when it quotes none. ReadableFont adds a second family only after DrawsAll
 * has found a letter or digit that the given font lacks.
 */
#include "message_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace glyfora {
namespace {

// CR LF goes first so that the pair becomes one mark, not two.
QString Visible(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"))
        .replace(QChar('\n'), QChar(0x23CE))
        .replace(QChar('\r'), QChar(0x23CE))
        .replace(QChar(0x2029), QChar(0x23CE))
        .replace(QChar('\t'), QChar(0x21E5));
}

bool NeedsCutting(const QString& value) {
    return value.size() > kQuotedExcerpt || value.contains(QChar('\n')) || value.contains(QChar('\r')) ||
           value.contains(QChar('\t')) || value.contains(QChar(0x2029));
}

// Whether the face draws every character of the text that is not a blank or a control.
bool DrawsAll(const QFont& font, const QString& text) {
    QFont alone = font;
    // Without this, Qt could count glyphs borrowed from other fonts as the face's own.
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(alone);
    for (QChar c : text)
        if (c.isLetterOrNumber() && !metrics.inFont(c))
            return false;
    return true;
}

} // namespace

QString ErrorBoxText(const QString& message) {
    // The first and the last quote bound the value, so quotes inside it stay part of it.
    const qsizetype open = message.indexOf(QChar('\''));
    const qsizetype close = open < 0 ? -1 : message.lastIndexOf(QChar('\''));
    if (close > open) {
        const QString value = message.mid(open + 1, close - open - 1);
        if (!NeedsCutting(value))
            return message;
        const QString kept = Visible(value.left(kQuotedExcerpt));
        return message.left(open + 1) + kept + QStringLiteral("…") + message.mid(close) +
               QStringLiteral(" (the value is %1 characters long)").arg(value.size());
    }
    // Up to 160 characters, an unquoted message keeps even its line breaks.
    if (!NeedsCutting(message) || message.size() <= 4 * kQuotedExcerpt)
        return message;
    return Visible(message.left(4 * kQuotedExcerpt)) + QStringLiteral("…");
}

QFont ReadableFont(const QFont& font, const QString& text) {
    if (DrawsAll(font, text))
        return font;
    QFont readable = font;
    // The font's own family stays first; if no installed family draws the text, it is the only
    // entry.
    QStringList families{QFontInfo(font).family()};
    for (const QString& family : QFontDatabase::families()) {
        QFont candidate(family);
        candidate.setPixelSize(11);
        if (DrawsAll(candidate, text)) {
            families << family;
            break;
        }
    }
    readable.setFamilies(families);
    return readable;
}

} // namespace glyfora
