/*
 * Shows one character as a checkable button, painted entirely by paintEvent() from the cells last
 * given to showCells() and from the button's own checked and pressed states.
 */
#include "slot_button.h"

#include "lcd_drawing.h"
#include "window_look.h"

#include <QPainter>

namespace pixlet {

SlotButton::SlotButton(int code, QWidget* parent) : QAbstractButton(parent), code(code) {
    setObjectName(QStringLiteral("slot%1").arg(code));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Codes count from 0 and the keys from 1, so code 0 is shown with Ctrl+1. Each arg() fills
    // both places of its marker.
    setToolTip(QStringLiteral("کاراکتر %1 (Ctrl+%2)\ncharacter %1 (Ctrl+%2)").arg(code).arg(code + 1));
}

void SlotButton::showCells(const CellGrid& cells) {
    // Skips the repaint when the same cells are shown again.
    if (cells != shown) {
        shown = cells;
        update();
    }
}

QSize SlotButton::sizeHint() const {
    return {40, 56};
}

void SlotButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The inset is half the widest pen, 3 pixels, so the checked border is not clipped at the
    // edge.
    const QRectF whole = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(isChecked() ? QPen(fromBgr(0x000080FF), 3) : QPen(QColor(0x70, 0x70, 0x70), 1));
    painter.setBrush(isDown() ? lcd::ClearDot : lcd::Backlight);
    painter.drawRoundedRect(whole, 3, 3);

    const QSizeF size = lcd::characterSize();
    lcd::drawCharacter(painter, QPointF((width() - size.width()) / 2, 5), cells());

    QFont small = font();
    small.setPixelSize(10);
    small.setBold(isChecked());
    painter.setFont(small);
    painter.setPen(lcd::SetDot);
    painter.drawText(QRectF(0, 5 + size.height(), width(), height() - 5 - size.height()), Qt::AlignCenter,
                     QString::number(code));
}

} // namespace pixlet
