/* Prints every form in the generated glyph index twice, as lines of '#' and '.': once unpacked
 * here by the packing named at compile time (PAGES 0 for rows, 1 for pages of eight rows; MSB 1
 * when the first pixel is in bit 7), once read through the file's own glyph_pixel. */
#include <stdio.h>

#include GLYPH_SOURCE

static int unpacked(const unsigned char* glyph, int x, int y) {
    const unsigned char* bytes = glyph + 2;
    int byte, bit;
    if (PAGES) {
        byte = bytes[(y / 8) * glyph[0] + x];
        bit = y % 8;
    } else {
        byte = bytes[y * ((glyph[0] + 7) / 8) + x / 8];
        bit = x % 8;
    }
    return (byte >> (MSB ? 7 - bit : bit)) & 1;
}

int main(void) {
    int code, form, x, y, reader;
    for (code = 0; code < 256; ++code) {
        for (form = 0; form < 4; ++form) {
            const unsigned char* glyph = glyph_index[code][form];
            if (glyph == NULL)
                continue;
            for (reader = 0; reader < 2; ++reader) {
                printf("glyph_%02X_%d %s\n", code, form + 1, reader == 0 ? "unpacked" : "glyph_pixel");
                for (y = 0; y < glyph[1]; ++y) {
                    for (x = 0; x < glyph[0]; ++x)
                        putchar((reader == 0 ? unpacked(glyph, x, y) : glyph_pixel(glyph, x, y)) ? '#' : '.');
                    putchar('\n');
                }
            }
        }
    }
    return 0;
}
