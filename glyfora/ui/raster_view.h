#pragma once

#include "raster/raster.h"

#include <QWidget>

namespace glyfora {

// An image control: shows a raster at its top left corner with white made transparent, so that
// the window's colour shows through the white pixels. The raster belongs to someone else and
// outlives the view; the view shows it as it is at each repaint.
class RasterView final : public QWidget {
  public:
    explicit RasterView(const Raster* raster, QWidget* parent = nullptr);

    const Raster* raster() const { return raster_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Raster* raster_;
};

} // namespace glyfora
