/*
 * Finds the installed families whose own glyphs cover the Persian letters, filtering by declared
 * writing system before testing each letter.
 */
#include "font_families.h"

#include "text/persian_letters.h"
#include "text/windows1256.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace glyfora {

bool CanWritePersian(const QString& family) {
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic))
        return false;
    QFont font(family);
    // Without this, Qt could borrow a missing letter from another face and the test below would
    // pass it.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (char16_t u : Windows1256ToUtf16(PersianLetters))
        if (!metrics.inFontUcs4(u))
            return false;
    return true;
}

QStringList PersianCapableFamilies() {
    QStringList result;
    for (const QString& family : QFontDatabase::families())
        if (CanWritePersian(family))
            result << family;
    return result;
}

} // namespace glyfora
