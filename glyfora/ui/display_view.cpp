#include "display_view.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace glyfora {
namespace {

// The panel of a backlit one-bit display and its pixels.
const QColor kPanel(0xC6, 0xD8, 0x9A);
const QColor kLitPixel(0x1E, 0x2A, 0x1A);
const QColor kFrameColour(0x3A, 0x3A, 0x3A);

} // namespace

DisplayView::DisplayView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLayoutDirection(Qt::LeftToRight);
}

void DisplayView::setPicture(const DisplayPicture& picture) {
    const bool resized = picture.width != picture_.width || picture.height != picture_.height;
    picture_ = picture;
    if (resized)
        FitPicture();
    update();
}

void DisplayView::setZoom(int zoom) {
    zoom_ = std::max(1, zoom);
    FitPicture();
    update();
}

void DisplayView::FitPicture() {
    updateGeometry();
    resize(sizeHint()); // also inside a scroll area, which does not lay its widget out
}

QSize DisplayView::sizeHint() const {
    return {picture_.width * zoom_ + 2 * kFrame, picture_.height * zoom_ + 2 * kFrame};
}

void DisplayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), kFrameColour);
    painter.fillRect(kFrame, kFrame, picture_.width * zoom_, picture_.height * zoom_, kPanel);
    // Only the display pixels in the part to paint: a large display in a scroll area shows a part.
    const QRect part = event->rect().translated(-kFrame, -kFrame);
    const int x0 = std::max(0, part.left() / zoom_), x1 = std::min(picture_.width - 1, part.right() / zoom_);
    const int y0 = std::max(0, part.top() / zoom_), y1 = std::min(picture_.height - 1, part.bottom() / zoom_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (picture_.ink(x, y))
                painter.fillRect(kFrame + x * zoom_, kFrame + y * zoom_, zoom_, zoom_, kLitPixel);
}

} // namespace glyfora
