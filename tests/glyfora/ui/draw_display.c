/* Draws a UTF-8 text (the first argument) on a one-bit display of WIDTH x HEIGHT with the
 * firmware font of font.h, as the glyfora window draws it: laid out in a box as large as the
 * display, right-aligned. Prints the display as text art, '#' lit. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <stdlib.h>

#define MAX_SIDE 1024

static unsigned char frame[MAX_SIDE][MAX_SIDE];
static int width, height;

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < width && y < height)
        frame[y][x] = 1;
}

int main(int argc, char** argv) {
    int x, y;
    if (argc != 4)
        return 2;
    width = atoi(argv[2]);
    height = atoi(argv[3]);
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return 2;
    glyph_draw_box(argv[1], 0, 0, width, height, GLYPH_ALIGN_RIGHT, plot, NULL);
    for (y = 0; y < height; ++y) {
        for (x = 0; x < width; ++x)
            putchar(frame[y][x] ? '#' : '.');
        putchar('\n');
    }
    return 0;
}
