/*
 * Paints a character display from its own copy of the set and a string of codes, and turns mouse
 * presses into place numbers. The setters store their data and ask for a repaint; paintEvent then
 * looks up each place's code and draws that slot's cells. Painting and hit testing both take their
 * positions from placeCorner, so they agree at whatever size the widget has.
 */
#include "display_preview.h"

#include "lcd_drawing.h"

#include <QMouseEvent>
#include <QPainter>

namespace pixlet {
namespace {

// The dark frame around the glass, in pixels.
constexpr int Bezel = 8;

QSizeF glassSize() {
    using namespace lcd;
    // The last column and line add only the character itself, not a full pitch, since no gap
    // follows them: 15 pitches and one width across.
    return {((DisplayPreview::Columns - 1) * CharacterPitchX + CharacterWidth) * PixelsPerMillimetre,
            ((DisplayPreview::Lines - 1) * CharacterPitchY + CharacterHeight) * PixelsPerMillimetre};
}

} // namespace

DisplayPreview::DisplayPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("preview");
    setCursor(Qt::PointingHandCursor);
}

void DisplayPreview::showSet(const CharacterSet& shown) {
    set = shown;
    update();
}

// Repaints only when the cells differ, and leaves the slot's other data alone.
void DisplayPreview::showSlot(int slot, const CellGrid& cells) {
    if (set[static_cast<std::size_t>(slot)].cells != cells) {
        set[static_cast<std::size_t>(slot)].cells = cells;
        update();
    }
}

void DisplayPreview::setCodes(const QString& shown) {
    codes = shown;
    update();
}

QSize DisplayPreview::sizeHint() const {
    const QSizeF glass = glassSize();
    // The cast drops the fraction, and the added 1 keeps the glass from being cut short.
    return {static_cast<int>(glass.width()) + 1 + 2 * Bezel,
            static_cast<int>(glass.height()) + 1 + 2 * Bezel};
}

// Centres the glass in the widget, then steps by pitch: place 18 is column 2 of the second line.
QPointF DisplayPreview::placeCorner(int place) const {
    const QSizeF glass = glassSize();
    const QPointF origin((width() - glass.width()) / 2, (height() - glass.height()) / 2);
    return origin + QPointF(place % Columns * lcd::CharacterPitchX * lcd::PixelsPerMillimetre,
                            place / Columns * lcd::CharacterPitchY * lcd::PixelsPerMillimetre);
}

void DisplayPreview::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2B, 0x2B, 0x2B));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setBrush(lcd::Backlight);
    painter.drawRect(QRectF(rect()).adjusted(Bezel / 2.0, Bezel / 2.0, -Bezel / 2.0, -Bezel / 2.0));
    for (int place = 0; place < Columns * Lines; ++place) {
        // Places past the end of the text count as blanks, and a blank is still drawn, with all
        // its dots clear.
        const QChar code = place < codes.size() ? codes[place] : QChar(u' ');
        const int slot = code >= u'0' && code <= u'7' ? code.unicode() - u'0' : -1;
        lcd::drawCharacter(painter, placeCorner(place),
                           slot < 0 ? CellGrid{} : set[static_cast<std::size_t>(slot)].cells);
    }
}

void DisplayPreview::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    for (int place = 0; place < Columns * Lines; ++place) {
        // The box spans a whole pitch, so a press in the gap right of or below a character counts
        // for that character. A press outside all boxes emits nothing.
        const QRectF box(placeCorner(place),
                         QSizeF(lcd::CharacterPitchX, lcd::CharacterPitchY) * lcd::PixelsPerMillimetre);
        if (box.contains(at)) {
            emit placeClicked(place);
            return;
        }
    }
}

} // namespace pixlet
