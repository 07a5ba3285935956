#pragma once

#include "export/firmware_preview.h"

#include <QWidget>

namespace glyfora {

// A one-bit display as it looks: its lit pixels dark on a lit panel, each display pixel a square
// of zoom × zoom screen pixels, with a thin frame around the panel. Drawn the same whatever the
// layout direction: the display's column 0 is always at its left.
class DisplayView final : public QWidget {
  public:
    explicit DisplayView(QWidget* parent = nullptr);

    void setPicture(const DisplayPicture& picture);
    const DisplayPicture& picture() const { return picture_; }
    void setZoom(int zoom);
    int zoom() const { return zoom_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kFrame = 3; // screen pixels of frame on each side

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitPicture();

    DisplayPicture picture_;
    int zoom_ = 3;
};

} // namespace glyfora
