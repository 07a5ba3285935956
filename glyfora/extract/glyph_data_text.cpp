/*
 * Writes the four forms cut by a run as BASIC source text. ExportGlyphData passes each form's
 * width and image, with the one band they share, to GlyphDataText, which walks the band's rows and
 * has RowByte pack the pixels. Widths and band come from the state and pixels from the rasters, so
 * both must belong to the same run.
 */
#include "glyph_data_text.h"

namespace glyfora {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Digits come out lowest first, so they are collected in buf and copied backwards; eight places
// hold any 32-bit value. Zero still yields one digit and is padded to 00.
void AppendHex2(std::string& out, std::uint32_t n) {
    char buf[8];
    int len = 0;
    do {
        buf[len++] = kDigits[n & 0xF];
        n >>= 4;
    } while (n != 0);
    if (len < 2)
        buf[len++] = '0';
    while (len > 0)
        out.push_back(buf[--len]);
}

// Byte b of a row of the image: bit j is the pixel at column 8b + j; columns beyond the image's
// right edge are white.
unsigned RowByte(const std::uint32_t* row, int width, std::int32_t b) {
    unsigned value = 0;
    const std::int64_t first = std::int64_t(b) * 8;
    for (int j = 0; j < 8; ++j) {
        const std::int64_t x = first + j;
        // A null row stands for one outside the image and gives 0; the width test must come before
        // the pixel is read.
        if (row && x < width && Raster::IsInkArgb(row[x]))
            value |= 1u << j;
    }
    return value;
}

} // namespace

std::string Hex2(std::uint32_t n) {
    std::string s;
    AppendHex2(s, n);
    return s;
}

std::int32_t BytesPerRow(std::int32_t width) {
    // 17 gives 2 + 1 = 3. A negative width can still give a byte: -3 gives 0 + 1 = 1, while -16
    // gives -2.
    return width / 8 + (width % 8 != 0 ? 1 : 0);
}

std::string GlyphDataText(int formNumber, std::string_view letterText, std::int32_t width,
                          std::int32_t bandTop, std::int32_t bandBottom, const Raster& formImage) {
    const std::int32_t height = bandBottom - bandTop + 1;
    const std::int32_t bytes = BytesPerRow(width);

    std::string text = "'char=";
    text += char('0' + formNumber);
    text += letterText;
    text += "\r\ndata &";
    AppendHex2(text, static_cast<std::uint32_t>(width));
    text += ",&";
    AppendHex2(text, static_cast<std::uint32_t>(height));
    // A negative count cast to size_t would ask for a huge reservation.
    if (height >= 1 && bytes >= 1)
        text.reserve(text.size() + std::size_t(height) * (std::size_t(bytes) * 4 + 1));

    for (std::int32_t r = 0; r < height; ++r) {
        const std::int64_t y = std::int64_t(bandTop) + r;
        const std::uint32_t* row = y >= 0 && y < formImage.height() ? formImage.row(int(y)) : nullptr;
        for (std::int32_t b = 0; b < bytes; ++b) {
            // The comma after the height waits for the first byte, so a form without rows ends at
            // its height.
            if (r == 0 && b == 0)
                text += ',';
            text += '&';
            AppendHex2(text, RowByte(row, formImage.width(), b));
            if (b != bytes - 1)
                text += ',';
        }
        if (r != height - 1)
            text += ',';
    }
    return text;
}

std::array<std::string, kFormCount> ExportGlyphData(const ExtractionState& state, const GlyphRasters& rasters,
                                                    std::string_view letterText) {
    std::array<std::string, kFormCount> texts;
    for (int k = 1; k <= kFormCount; ++k)
        texts[std::size_t(k - 1)] =
            GlyphDataText(k, letterText, state.FormWidth[std::size_t(k - 1)], state.BandTop, state.BandBottom,
                          rasters.forms[std::size_t(k - 1)]);
    return texts;
}

} // namespace glyfora
