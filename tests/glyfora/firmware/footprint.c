/* The smallest whole program that draws a line of the firmware font: the footprint of the font
 * and its routines on a chip is this program's size less the empty program's (EMPTY). */
#ifndef EMPTY
#define GLYPH_IMPLEMENTATION
#include FONT_HEADER

static unsigned char frame[64][128 / 8];

static void set_pixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < 128 && y >= 0 && y < 64)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

int main(void) {
    /* سلام دنیا */
    glyph_draw_utf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7", 127, 0, set_pixel,
                    0);
    return frame[8][8];
}
#else
int main(void) {
    return 0;
}
#endif
