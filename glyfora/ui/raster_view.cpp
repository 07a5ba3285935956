/*
 * Paints a borrowed raster at its own size, clearing the pixels that are not ink in a converted
 * copy so that the raster itself stays unchanged.
 */
#include "raster_view.h"

#include <QPainter>

namespace glyfora {

RasterView::RasterView(const Raster* raster, QWidget* parent) : QWidget(parent), raster_(raster) {}

void RasterView::paintEvent(QPaintEvent*) {
    if (raster_ == nullptr)
        return;
    // ARGB32 makes each pixel one 32-bit word, as the cast below needs.
    QImage shown = raster_->image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (!Raster::IsInkArgb(line[x]))
                line[x] = 0; // fully transparent
    }
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

} // namespace glyfora
