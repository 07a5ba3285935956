// The glyph data text over any width, band and image: it never reads outside the image (the
// sanitizers watch), and its length follows from width and height exactly.

#include "extract/glyph_data_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Five bytes choose the parameters and the rest become pixels.
    if (size < 5)
        return 0;
    const std::int32_t width = std::int32_t(data[0] % 251) - 130; // -130 .. 120
    // Top and bottom vary independently, so the band may be upside down: top 104 with bottom -5
    // gives a height of -108.
    const std::int32_t bandTop = std::int32_t(data[1] % 110) - 5; // -5 .. 104
    const std::int32_t bandBottom = std::int32_t(data[2] % 110) - 5;
    const int imageWidth = 1 + data[3] % 100;
    const int form = 1 + data[4] % 4;
    data += 5;
    size -= 5;

    glyfora::Raster image(imageWidth, glyfora::kFormImageSize);
    for (std::size_t i = 0; i < size && i / 8 < std::size_t(imageWidth) * 100; ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (data[i] >> bit & 1) {
                // Bits fill the image row by row: at width 10, bit 4 of byte 1 is pixel 12, which
                // lands at x 2, y 1.
                const std::size_t p = i * 8 + std::size_t(bit);
                image.setPixel(int(p % std::size_t(imageWidth)), int(p / std::size_t(imageWidth)), 0);
            }

    const std::string text = glyfora::GlyphDataText(form, "\xE5", width, bandTop, bandBottom, image);

    // Both ends belong to the band, so 10 to 12 is three rows.
    const std::int32_t height = bandBottom - bandTop + 1;
    const std::int32_t bytes = glyfora::BytesPerRow(width);
    std::string header = "'char=" + std::to_string(form) + "\xE5\r\ndata &" +
                         glyfora::Hex2(std::uint32_t(width)) + ",&" + glyfora::Hex2(std::uint32_t(height));
    std::size_t expected = header.size();
    // A row takes four characters a byte. Rows without bytes still add one character between
    // neighbours, so three of them add two, and a height below 1 leaves the header alone.
    if (height >= 1)
        expected += bytes >= 1 ? std::size_t(height) * std::size_t(bytes) * 4 : std::size_t(height - 1);
    if (text.size() != expected || text.compare(0, header.size(), header) != 0)
        std::abort();
    return 0;
}
