/* Draws each line of standard input with the firmware font of font.h and prints it as text art:
 * a line "width height", then the rows of the picture, '#' for ink and '.' for none. The line's
 * box stands MARGIN columns from the picture's left: drawn to x_right = MARGIN + its width, or
 * with "left" as the argument from x_left = MARGIN; the margins hold ink that reaches past the
 * advances. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <string.h>

#define MAX_WIDTH 1024
#define MAX_HEIGHT 160
#define MARGIN 24

static unsigned char frame[MAX_HEIGHT][MAX_WIDTH];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < MAX_WIDTH && y < MAX_HEIGHT)
        frame[y][x] = 1;
}

int main(int argc, char** argv) {
    static char line[4096];
    const int left = argc > 1 && strcmp(argv[1], "left") == 0;
    while (fgets(line, sizeof line, stdin) != NULL) {
        int width, height, x, y, drawn;
        line[strcspn(line, "\n")] = '\0';
        width = glyph_text_width(line);
        height = glyph_line_height();
        if (width > MAX_WIDTH - 2 * MARGIN || height > MAX_HEIGHT)
            return 1;
        memset(frame, 0, sizeof frame);
        drawn = left ? glyph_draw_utf8_left(line, MARGIN, 0, plot, NULL)
                     : glyph_draw_utf8(line, MARGIN + width, 0, plot, NULL);
        if (drawn != width)
            return 2;
        printf("%d %d\n", width + 2 * MARGIN, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width + 2 * MARGIN; ++x)
                putchar(frame[y][x] ? '#' : '.');
            putchar('\n');
        }
    }
    return 0;
}
