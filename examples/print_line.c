/* Prints one line of Persian text as text art, drawn by a firmware font header on a computer.
 * Make the header and build:
 *     glyfora-export --font Nazli --format c --px 16 -o font.h
 *     cc -Wall -I. print_line.c -o print_line
 *     ./print_line 'سلام دنیا'
 * The line is given in UTF-8; by default it greets the world. */
#include <stdio.h>
#include <string.h>

#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#define MAX_WIDTH 400
#define MAX_HEIGHT 80

static char art[MAX_HEIGHT][MAX_WIDTH];

static void mark(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < MAX_WIDTH && y >= 0 && y < MAX_HEIGHT)
        art[y][x] = '#';
}

int main(int argc, char** argv) {
    const char* line =
        argc > 1 ? argv[1] : "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7!";
    const int width = glyph_text_width(line) + 2;
    const int height = glyph_line_height();
    int x, y;
    memset(art, '.', sizeof art);
    /* one column of room on each side, for ink that stands out past the advances */
    glyph_draw_utf8(line, width - 2, 0, mark, NULL);
    for (y = 0; y < height && y < MAX_HEIGHT; ++y) {
        for (x = 0; x < width && x < MAX_WIDTH; ++x)
            putchar(art[y][x]);
        putchar('\n');
    }
    return 0;
}
