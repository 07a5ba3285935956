/* Blends lines of Persian text into an RGB565 frame buffer of 240 x 135 pixels, the size of a
 * common ST7789 module, each line in its colour over a dark background, through the span routine
 * of an antialiased firmware font, and writes the frame as a picture (PPM) on the computer. A
 * display's firmware keeps the same blend_span and sends the frame, or each span, to the display.
 *
 * Make an antialiased font, build and run:
 *     glyfora-export --font Nazli --px 16 --bpp 4 --phases 4 -o font.h
 *     cc -Wall -I. blend_rgb565.c -o blend_rgb565 && ./blend_rgb565 frame.ppm
 * A one-bit font (without --bpp) draws the same lines with every span at alpha 255. */
#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#include <stdio.h>

#define WIDTH 240
#define HEIGHT 135

static unsigned short frame[HEIGHT][WIDTH];

/* An RGB565 colour from 8-bit channels. */
#define RGB565(r, g, b) ((unsigned short)(((r) >> 3) << 11 | ((g) >> 2) << 5 | (b) >> 3))

/* One channel of out = bg + (fg - bg) * alpha / 255, the alpha given as weight, 0 to 256: a
 * multiply and a shift, as a chip without a divider blends. */
static unsigned mix(unsigned bg, unsigned fg, unsigned weight) {
    return fg >= bg ? bg + (((fg - bg) * weight + 128) >> 8) : bg - (((bg - fg) * weight + 128) >> 8);
}

/* A run of count pixels of coverage alpha (1-255), blended in the colour *ctx over the frame. */
static void blend_span(int x, int y, int count, unsigned alpha, void* ctx) {
    const unsigned ink = *(const unsigned short*)ctx;
    const unsigned weight = alpha + (alpha >> 7); /* 0-255 to 0-256 */
    unsigned short* p;
    int end = x + count;
    if (y < 0 || y >= HEIGHT)
        return;
    if (x < 0)
        x = 0;
    if (end > WIDTH)
        end = WIDTH;
    for (p = &frame[y][x]; x < end; ++x, ++p) {
        const unsigned bg = *p;
        *p = (unsigned short)(mix(bg >> 11, ink >> 11, weight) << 11 |
                              mix(bg >> 5 & 63, ink >> 5 & 63, weight) << 5 | mix(bg & 31, ink & 31, weight));
    }
}

/* The frame as a binary PPM, each channel widened back to 8 bits. */
static int write_ppm(const char* path) {
    FILE* out = fopen(path, "wb");
    int x, y;
    if (out == NULL)
        return 1;
    fprintf(out, "P6\n%d %d\n255\n", WIDTH, HEIGHT);
    for (y = 0; y < HEIGHT; ++y)
        for (x = 0; x < WIDTH; ++x) {
            const unsigned c = frame[y][x], r = c >> 11, g = c >> 5 & 63, b = c & 31;
            putc((int)(r << 3 | r >> 2), out);
            putc((int)(g << 2 | g >> 4), out);
            putc((int)(b << 3 | b >> 2), out);
        }
    return fclose(out) != 0;
}

int main(int argc, char** argv) {
    /* سلام دنیا */
    static const char hello[] = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7";
    /* ساعت ۱۰:۳۰، لطفاً صبر کنید */
    static const char clock[] = "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa \xdb\xb1\xdb\xb0:\xdb\xb3\xdb\xb0\xd8\x8c "
                                "\xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b \xd8\xb5\xd8\xa8\xd8\xb1 "
                                "\xda\xa9\xd9\x86\xdb\x8c\xd8\xaf";
    /* باتری: ۸۵٪ پر است */
    static const char battery[] = "\xd8\xa8\xd8\xa7\xd8\xaa\xd8\xb1\xdb\x8c: \xdb\xb8\xdb\xb5\xd9\xaa "
                                  "\xd9\xbe\xd8\xb1 \xd8\xa7\xd8\xb3\xd8\xaa";
    /* «لاله» و «بلال» (۱۴۰۳) */
    static const char names[] =
        "\xc2\xab\xd9\x84\xd8\xa7\xd9\x84\xd9\x87\xc2\xbb \xd9\x88 "
        "\xc2\xab\xd8\xa8\xd9\x84\xd8\xa7\xd9\x84\xc2\xbb (\xdb\xb1\xdb\xb4\xdb\xb0\xdb\xb3)";
    /* دمای اتاق ۲۳ درجه */
    static const char room[] = "\xd8\xaf\xd9\x85\xd8\xa7\xdb\x8c \xd8\xa7\xd8\xaa\xd8\xa7\xd9\x82 "
                               "\xdb\xb2\xdb\xb3 \xd8\xaf\xd8\xb1\xd8\xac\xd9\x87";
    const char* const lines[] = {hello, clock, battery, names, room};
    const unsigned short colours[] = {RGB565(255, 255, 255), RGB565(255, 214, 64), RGB565(120, 230, 140),
                                      RGB565(120, 190, 255), RGB565(255, 140, 120)};
    const int step = glyph_line_height() + 6;
    int x, y, i;
    for (y = 0; y < HEIGHT; ++y)
        for (x = 0; x < WIDTH; ++x)
            frame[y][x] = RGB565(24, 28, 40);
    for (i = 0; i < 5; ++i)
        glyph_draw_utf8_spans(lines[i], WIDTH - 8, 6 + i * step, blend_span, (void*)&colours[i]);
    return write_ppm(argc > 1 ? argv[1] : "frame.ppm");
}
