#pragma once

// A stand-in text drawer that paints each character as a solid block of known width and rows,
// laying the string out right to left as Arabic script runs: the first character lands at the
// right end. Every character of a drawing touches the next, so all widths are exact.

#include "raster/text_drawer.h"

#include <map>

namespace glyfora::test_support {

struct Block {
    int width;
    int top;
    int bottom;
    Colour colour;
};

class BlockDrawer final : public TextDrawer {
  public:
    std::map<char, Block> blocks;
    int drawings = 0;

    void DrawString(Raster& raster, std::string_view bytes) override {
        ++drawings;
        int total = 0;
        for (char b : bytes)
            total += blocks.at(b).width;
        // The text cell, white, then the blocks from the right end leftwards.
        for (int x = 0; x < total; ++x)
            for (int y = 0; y < raster.height(); ++y)
                raster.setPixel(x, y, kWhite);
        int right = total;
        for (char b : bytes) {
            const Block& block = blocks.at(b);
            for (int x = right - block.width; x < right; ++x)
                for (int y = block.top; y <= block.bottom; ++y)
                    raster.setPixel(x, y, block.colour);
            right -= block.width;
        }
    }

    std::string MissingCharacters(const Raster&, std::string_view bytes) override {
        std::string missing;
        for (char b : bytes)
            if (!blocks.count(b))
                missing += b;
        return missing;
    }
};

} // namespace glyfora::test_support
