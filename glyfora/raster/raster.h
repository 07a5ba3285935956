#pragma once

#include "colour.h"
#include "font_spec.h"

#include <QImage>

#include <cstdint>

namespace glyfora {

// A surface of colour values addressed by (x, y), (0, 0) at the top left. It starts white.
// Reads outside give the invalid colour, writes outside do nothing. A pixel holds 24 bits of
// colour: writing the invalid colour stores white.
//
// Pixels live in a QImage (0xFFRRGGBB) so that text can be drawn straight onto them; the
// conversion to colour values happens only here, at the raster's edge.
class Raster {
  public:
    Raster(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    Colour pixel(int x, int y) const { return contains(x, y) ? FromArgb(row(y)[x]) : kInvalidColour; }
    void setPixel(int x, int y, Colour c) {
        if (contains(x, y))
            row(y)[x] = ToArgb(c);
    }
    bool isInk(int x, int y) const { return !contains(x, y) || IsInkArgb(row(y)[x]); }

    void fillWhite();

    // The font that text drawn on this raster uses; the raster keeps its own copy.
    const FontSpec& drawingFont() const { return font_; }
    void setDrawingFont(const FontSpec& font) { font_ = font; }

    // Direct access for the drawing code and for loops that stay inside the raster.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y));
    }
    std::uint32_t* row(int y) { return reinterpret_cast<std::uint32_t*>(image_.scanLine(y)); }

    static constexpr std::uint32_t ToArgb(Colour c) {
        return 0xFF000000u | std::uint32_t(RedOf(c)) << 16 | std::uint32_t(GreenOf(c)) << 8 | BlueOf(c);
    }
    static constexpr Colour FromArgb(std::uint32_t argb) {
        return MakeColour(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb));
    }
    static constexpr bool IsInkArgb(std::uint32_t argb) { return (argb & 0x00FFFFFFu) != 0x00FFFFFFu; }

  private:
    QImage image_;
    FontSpec font_;
};

} // namespace glyfora
