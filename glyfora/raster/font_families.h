#pragma once

#include <QString>
#include <QStringList>

namespace glyfora {

// Whether a face can draw every one of the 34 Persian letters by itself, without help from
// another face. A QGuiApplication must exist.
bool CanWritePersian(const QString& family);

// The installed families that can write Persian, sorted as the font database sorts them.
QStringList PersianCapableFamilies();

} // namespace glyfora
