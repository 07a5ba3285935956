#pragma once

#include <QFont>
#include <QString>

namespace glyfora {

// The longest excerpt of a value that an error box quotes, in characters.
inline constexpr qsizetype kQuotedExcerpt = 40;

// An error's message as an error box shows it, small enough for any screen: a value quoted in
// single quotes that is longer than kQuotedExcerpt, or that holds line breaks or tabs, is cut to
// its first characters with "…" and the count of all of them; the breaks and tabs of what is kept
// show as ⏎ and ⇥. A short message stays as it is, byte for byte.
QString ErrorBoxText(const QString& message);

// The font with a face added behind it for the characters it cannot draw itself, so that a
// message the window adds (in Persian, say) shows its letters whatever face the interface has.
// The font itself when it draws them all.
QFont ReadableFont(const QFont& font, const QString& text);

} // namespace glyfora
