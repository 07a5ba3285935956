#pragma once

#include "colour.h"

#include <string>

namespace glyfora {

// The attributes of a font that a raster copies into its drawing font.
struct FontSpec {
    std::string family; // UTF-8 face name
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Colour colour = kBlack;

    bool operator==(const FontSpec&) const = default;
};

// The height in pixels of a font of the given size at 96 pixels per inch, rounded as the classic
// MulDiv(points, 96, 72) does. Fixed, whatever the screen, so that one font gives the same bytes
// on every display.
constexpr int PixelHeightForPoints(int points) {
    const long long product = static_cast<long long>(points) * 96;
    const long long half = 36;
    return static_cast<int>(product >= 0 ? (product + half) / 72 : (product - half) / 72);
}

} // namespace glyfora
