#pragma once

#include <cstdint>

namespace glyfora {

// A colour value as the tools speak of it: 0x00BBGGRR (blue, green, red bytes).
using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0x00FFFFFFu;
inline constexpr Colour kBlack = 0x00000000u;
// What a read outside a raster yields. It is not white, so it counts as ink.
inline constexpr Colour kInvalidColour = 0xFFFFFFFFu;

// Ink is any pixel whose value is not exactly white: the grey fringe of smoothed text counts too.
constexpr bool IsInk(Colour c) {
    return c != kWhite;
}

constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Colour(red) | Colour(green) << 8 | Colour(blue) << 16;
}
constexpr std::uint8_t RedOf(Colour c) {
    return std::uint8_t(c);
}
constexpr std::uint8_t GreenOf(Colour c) {
    return std::uint8_t(c >> 8);
}
constexpr std::uint8_t BlueOf(Colour c) {
    return std::uint8_t(c >> 16);
}

} // namespace glyfora
