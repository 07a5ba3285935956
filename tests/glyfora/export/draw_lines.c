/* Draws each line of standard input with the firmware font of font.h and prints it as text art:
 * a line "width height", then the rows of the line box, '#' for ink and '.' for none. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <string.h>

#define MAX_WIDTH 1024
#define MAX_HEIGHT 160

static unsigned char frame[MAX_HEIGHT][MAX_WIDTH];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < MAX_WIDTH && y < MAX_HEIGHT)
        frame[y][x] = 1;
}

int main(void) {
    static char line[4096];
    while (fgets(line, sizeof line, stdin) != NULL) {
        int width, height, x, y;
        line[strcspn(line, "\n")] = '\0';
        width = glyph_text_width(line);
        height = glyph_line_height();
        if (width > MAX_WIDTH - 8 || height > MAX_HEIGHT)
            return 1;
        memset(frame, 0, sizeof frame);
        if (glyph_draw_utf8(line, width, 0, plot, NULL) != width)
            return 2;
        printf("%d %d\n", width + 8, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width + 8; ++x)
                putchar(frame[y][x] ? '#' : '.');
            putchar('\n');
        }
    }
    return 0;
}
