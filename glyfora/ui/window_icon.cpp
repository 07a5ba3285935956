/*
 * Builds an icon in four sizes by painting a table of dots over a rounded panel, each size drawn
 * anew from the table rather than scaled from another.
 */
#include "window_icon.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace glyfora {
namespace {

// One row a line, '#' a lit dot.
constexpr std::array<const char*, 10> kDots{{
    "..........",
    "...##.....",
    "..#..#....",
    ".#....#...",
    ".#.##.#...",
    ".#.#.#....",
    ".#..#.####",
    "..####....",
    "..........",
    "..........",
}};

QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(40, 60, 20));
    painter.setBrush(QColor(150, 190, 60));
    const qreal radius = size / 8.0;
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);

    painter.setRenderHint(QPainter::Antialiasing, false);
    // One pixel is left free on each side and the row count divides the rest, so the table must be
    // as wide as it is high. At size 32 a cell is 30 / 10 = 3 pixels and its dot 2, which leaves a
    // gap of 1.
    const qreal cell = (size - 2.0) / kDots.size();
    for (std::size_t row = 0; row < kDots.size(); ++row)
        for (std::size_t column = 0; kDots[row][column] != '\0'; ++column) {
            const bool lit = kDots[row][column] == '#';
            const QRectF dot(1 + column * cell + 0.5, 1 + row * cell + 0.5, cell - 1, cell - 1);
            painter.fillRect(dot, lit ? QColor(20, 30, 10) : QColor(140, 178, 56));
        }
    return pixmap;
}

} // namespace

QIcon GlyforaIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(DrawIcon(size));
    return icon;
}

} // namespace glyfora
