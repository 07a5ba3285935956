#include "lcd_drawing.h"

#include <QPainter>
#include <QRectF>

namespace pixlet::lcd {

QSizeF characterSize() {
    return {CharacterWidth * PixelsPerMillimetre, CharacterHeight * PixelsPerMillimetre};
}

void drawCharacter(QPainter& painter, const QPointF& at, const CellGrid& cells) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // The gaps between dots are a fraction of a pixel, shown as the fraction of a pixel's colour.
    painter.setRenderHint(QPainter::Antialiasing);
    for (int cell = 1; cell <= CellCount; ++cell) {
        const auto [row, column] = cellPosition(cell);
        const QRectF dot(at.x() + column * DotPitchX * PixelsPerMillimetre,
                         at.y() + row * DotPitchY * PixelsPerMillimetre, DotWidth * PixelsPerMillimetre,
                         DotHeight * PixelsPerMillimetre);
        painter.setBrush(cells[static_cast<std::size_t>(cell - 1)] ? SetDot : ClearDot);
        painter.drawRect(dot);
    }
    painter.restore();
}

} // namespace pixlet::lcd
