/* Draws each string the firmware font of font.h laid out when it was made, and prints it as
 * draw_lines.c prints a line: "width height", then the rows, '#' for ink. The string's right edge
 * stands MARGIN columns left of the picture's right end. With "spans" as the argument, the
 * strings are drawn through glyph_draw_string_spans. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <string.h>

#define MAX_WIDTH 1024
#define MAX_HEIGHT 200
#define MARGIN 24

static unsigned char frame[MAX_HEIGHT][MAX_WIDTH];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < MAX_WIDTH && y < MAX_HEIGHT)
        frame[y][x] = 1;
}

static void span(int x, int y, int count, unsigned alpha, void* ctx) {
    for (; count > 0 && alpha != 0; --count)
        plot(x++, y, ctx);
}

int main(int argc, char** argv) {
    const int spans = argc > 1 && strcmp(argv[1], "spans") == 0;
    int id;
    for (id = 0; id < GLYPH_STRING_COUNT; ++id) {
        const int width = glyph_string_width(id), height = glyph_line_height();
        int x, y;
        if (width > MAX_WIDTH - 2 * MARGIN || height > MAX_HEIGHT)
            return 1;
        memset(frame, 0, sizeof frame);
        if ((spans ? glyph_draw_string_spans(id, MARGIN + width, 0, span, NULL)
                   : glyph_draw_string(id, MARGIN + width, 0, plot, NULL)) != width)
            return 2;
        printf("%d %d\n", width + 2 * MARGIN, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width + 2 * MARGIN; ++x)
                putchar(frame[y][x] ? '#' : '.');
            putchar('\n');
        }
    }
    /* out of range: nothing drawn, no width */
    return glyph_draw_string(GLYPH_STRING_COUNT, 0, 0, plot, NULL) == 0 && glyph_string_width(-1) == 0 ? 0
                                                                                                       : 3;
}
