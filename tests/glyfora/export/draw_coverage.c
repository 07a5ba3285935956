/* Draws each line of standard input with the antialiased firmware font of font.h through its span
 * routine, the spans laid over each other as black ink is blended over white, and prints the
 * line's coverage: a line "width height", then the rows of the line box, each pixel's coverage
 * 0-255 as two hexadecimal digits. The line's right edge stands MARGIN columns left of the
 * picture's right edge. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <string.h>

#define MAX_WIDTH 1200
#define MAX_HEIGHT 160
#define MARGIN 24

static unsigned char frame[MAX_HEIGHT][MAX_WIDTH];
static long bad_spans;

static void blend(int x, int y, int count, unsigned alpha, void* ctx) {
    (void)ctx;
    if (count < 1 || alpha == 0 || alpha > 255)
        ++bad_spans;
    for (; count > 0; --count, ++x)
        if (x >= 0 && y >= 0 && x < MAX_WIDTH && y < MAX_HEIGHT) {
            const unsigned c = frame[y][x];
            frame[y][x] = (unsigned char)(c + alpha - (c * alpha + 127) / 255);
        }
}

int main(void) {
    static char line[4096];
    while (fgets(line, sizeof line, stdin) != NULL) {
        int width, height, x, y;
        line[strcspn(line, "\n")] = '\0';
        width = glyph_text_width(line) + 2 * MARGIN;
        height = glyph_line_height();
        if (width > MAX_WIDTH || height > MAX_HEIGHT)
            return 1;
        memset(frame, 0, sizeof frame);
        if (glyph_draw_utf8_spans(line, width - MARGIN, 0, blend, NULL) != width - 2 * MARGIN)
            return 2;
        printf("%d %d\n", width, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; ++x)
                printf("%02x", frame[y][x]);
            putchar('\n');
        }
    }
    return bad_spans != 0 ? 3 : 0;
}
