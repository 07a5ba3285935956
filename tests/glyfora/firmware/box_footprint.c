/* The smallest whole program that draws a box of text with the firmware font (BOX), or a line:
 * what the box routines add to a program is the difference of the two programs' sizes. */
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
    static const char text[] = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7";
#ifdef BOX
    glyph_draw_box(text, 0, 0, 128, 64, GLYPH_ALIGN_RIGHT, set_pixel, 0);
#else
    glyph_draw_utf8(text, 128, 0, set_pixel, 0);
#endif
    return frame[8][8];
}
