/* Draws a Persian word as text art from the forms in a header written by
 *     glyfora-export --font Nazli --forms exact --format c -o persian.h
 * with any packing. Build and run:
 *     cc -Wall -Werror -I. text_art.c -o text_art && ./text_art
 * The word is given in Windows-1256 bytes; by default it is salam. The program first prints the
 * code and form of each letter, then the word, its first letter at the right. */
#include <stdio.h>
#include <string.h>

#ifndef GLYPH_HEADER
#define GLYPH_HEADER "persian.h"
#endif
#include GLYPH_HEADER

#define MAX_LETTERS 32

int main(int argc, char** argv) {
    const char* word = argc > 1 ? argv[1] : "\xD3\xE1\xC7\xE3"; /* seen, lam, alef, meem */
    struct glyph_pair pairs[MAX_LETTERS];
    size_t count = glyph_shape(word, pairs, MAX_LETTERS);
    const unsigned char* glyphs[MAX_LETTERS];
    int height = 0;
    size_t i;
    int x, y;

    if (count > MAX_LETTERS)
        count = MAX_LETTERS;
    for (i = 0; i < count; ++i) {
        glyphs[i] = glyph_bitmap(pairs[i].code, pairs[i].form);
        printf("%s%02X:%d", i == 0 ? "" : " ", (unsigned)pairs[i].code, pairs[i].form);
        if (glyphs[i] != NULL && glyphs[i][1] > height)
            height = glyphs[i][1];
    }
    printf("\n");

    /* Right to left: the last letter's form stands at the left end of each line. */
    for (y = 0; y < height; ++y) {
        char line[MAX_LETTERS * 256 + 1];
        size_t at = 0;
        for (i = count; i-- > 0;) {
            if (glyphs[i] == NULL)
                continue;
            for (x = 0; x < glyphs[i][0]; ++x)
                line[at++] = glyph_pixel(glyphs[i], x, y) ? '#' : '.';
        }
        line[at] = '\0';
        printf("%s\n", line);
    }
    return 0;
}
