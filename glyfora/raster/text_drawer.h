#pragma once

#include "raster.h"

#include <string>
#include <string_view>

namespace glyfora {

// Draws Windows-1256 strings onto rasters. The extraction only ever draws through this, so it
// can be run on a stand-in that paints known shapes.
class TextDrawer {
  public:
    virtual ~TextDrawer() = default;

    // Draws the string in the raster's drawing font with the top left corner of its text cell at
    // (0, 0): the cell is painted white, the glyphs in the font's colour. Arabic-script letters
    // are shaped into their joined forms and run right to left, so the first letter of a string
    // lands at the right end of the drawing.
    virtual void DrawString(Raster& raster, std::string_view bytes) = 0;

    // The characters of the string that the raster's drawing font cannot draw, as Windows-1256
    // bytes, each once, in order of first appearance.
    virtual std::string MissingCharacters(const Raster& raster, std::string_view bytes) = 0;
};

} // namespace glyfora
