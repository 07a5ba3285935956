/* Lays out each line of standard input, "width<TAB>flags<TAB>text", as a box of text with the
 * firmware font of font.h: prints "breaks" and the byte offsets where glyph_line_break starts
 * each line after the first, then "width height" and the rows of the box drawn by
 * glyph_draw_box as text art, '#' for ink and '.' for none. */
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_WIDTH 1024
#define MAX_HEIGHT 1024

static unsigned char frame[MAX_HEIGHT][MAX_WIDTH];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < MAX_WIDTH && y < MAX_HEIGHT)
        frame[y][x] = 1;
}

int main(void) {
    static char line[8192];
    while (fgets(line, sizeof line, stdin) != NULL) {
        char* text = strchr(line, '\t');
        const int width = atoi(line);
        unsigned flags;
        size_t at = 0;
        int height, x, y;
        if (text == NULL)
            return 1;
        flags = (unsigned)atoi(text + 1);
        text = strchr(text + 1, '\t');
        if (text == NULL || width < 1 || width > MAX_WIDTH)
            return 1;
        ++text;
        text[strcspn(text, "\n")] = '\0';
        printf("breaks");
        while (text[at] != '\0') {
            at += glyph_line_break(text + at, width);
            if (text[at] != '\0')
                printf(" %u", (unsigned)at);
        }
        printf("\n");
        height = glyph_box_height(text, width, flags);
        if (height > MAX_HEIGHT)
            return 1;
        memset(frame, 0, sizeof frame);
        if (glyph_draw_box(text, 0, 0, width, height, flags, plot, NULL) != strlen(text))
            return 2;
        printf("%d %d\n", width, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; ++x)
                putchar(frame[y][x] ? '#' : '.');
            putchar('\n');
        }
    }
    return 0;
}
