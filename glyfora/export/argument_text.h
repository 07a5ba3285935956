#pragma once

#include <QByteArray>
#include <QString>

namespace glyfora {

// A command-line argument as text: its UTF-8 decoded, and each byte that is not part of a valid
// UTF-8 sequence kept as the lone surrogate U+DC80 + byte, so that ArgumentBytes gives back the
// bytes the shell passed, as a file name needs them.
QString ArgumentText(const QByteArray& bytes);

// The bytes an argument was made from by ArgumentText.
QByteArray ArgumentBytes(const QString& text);

// How a message shows an argument: each kept byte as \xHH, the rest as it is.
QString ArgumentForMessage(const QString& text);

} // namespace glyfora
