/*
 * Chooses fonts for the window's Arabic-script text from lists of families in order of preference,
 * and draws the window icon in code. The font functions look only at what is installed and fall
 * back to the default family when none of the list will do.
 */
#include "window_look.h"

#include "character_code.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace pixlet {

QString firstArabicFamily(const QStringList& families) {
    for (const QString& family : families) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic)) {
            return family;
        }
    }
    return {};
}

// With no fitting family the font keeps the application's default one, still at the asked size and
// weight.
QFont arabicFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    const QString family = firstArabicFamily(families);
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont fittingFont(const QStringList& families, int largestPixels, int smallestPixels, bool bold,
                  const QStringList& lines, int width) {
    QFont font;
    font.setBold(bold);
    // Size counts before family: with sizes 12 to 10, each installed family is tried at 12 before
    // any at 11. An empty list of lines fits at once.
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        for (const QString& family : families) {
            if (!QFontDatabase::hasFamily(family)) {
                continue;
            }
            font.setFamily(family);
            font.setPixelSize(pixels);
            const QFontMetrics metrics(font);
            if (std::all_of(lines.begin(), lines.end(),
                            [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; })) {
                return font;
            }
        }
    }
    // Nothing fitted, so the text may be wider than `width`. The family is the last installed one
    // tried, or the default if none was.
    font.setPixelSize(smallestPixels);
    return font;
}

QFont captionFont(int pixelSize, bool bold) {
    return arabicFont({"Traffic", "Nazli", "Homa", "DejaVu Sans", "Noto Sans Arabic"}, pixelSize, bold);
}

QIcon drawWindowIcon() {
    // Rows of the letter, leftmost cell first.
    static constexpr std::array<const char*, RowCount> letter = {
        ".....", ".....", "#...#", "#...#", ".###.", ".....", ".#.#.", "..#..",
    };

    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fromBgr(0x00FFFF80));
        painter.drawRoundedRect(QRectF(0, 0, side, side), side / 8.0, side / 8.0);

        // Whole-pixel cells, the eight rows filling the height, so that even the smallest size stays sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Integer division keeps the cells on whole pixels. At 48 the pitch is 6, the gap 1 and
        // the left margin (48 - 30) / 2 = 9; at 16 the pitch is 2 and the gap 0, so the cells
        // touch.
        const int pitch = side / RowCount;
        const int gap = pitch / 4;
        const int left = (side - pitch * ColumnCount) / 2;
        for (int cell = 1; cell <= CellCount; ++cell) {
            const auto [row, column] = cellPosition(cell);
            const bool set = letter[static_cast<std::size_t>(row)][column] == '#';
            painter.setBrush(set ? QColor(Qt::black) : fromBgr(0x00FFFFC0));
            painter.drawRect(left + column * pitch, row * pitch, pitch - gap, pitch - gap);
        }
        // The painter has to finish with the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pixlet
