/* The most stack a call of the line routines takes on a Cortex-M, plot's included, for a line of
 * GLYPH_MAX_LINE characters (run in qemu): the RAM below the caller is painted first, then the
 * deepest byte that changed is found. Prints "stack BYTES pixels COUNT". */
#define GLYPH_IMPLEMENTATION
#include FONT_HEADER
#include <stdio.h>

#define PAINT 0xA5
#define SPAN 3072

static void plot(int x, int y, void* ctx) {
    (void)x;
    (void)y;
    ++*(long*)ctx;
}

static char line[4 * GLYPH_MAX_LINE + 1];

int main(void) {
    volatile unsigned char here = 0;
    /* 64 bytes below this frame's own, then SPAN bytes further down */
    unsigned char* top = (unsigned char*)((unsigned long)&here - 64);
    unsigned char* p;
    long pixels = 0;
    int i, n = 0;
    for (i = 0; i < GLYPH_MAX_LINE; ++i) { /* alternately seen and a blank: a whole line of words */
        const char* c = i % 5 == 4 ? " " : "\xd8\xb3";
        while (*c)
            line[n++] = *c++;
    }
    for (p = top - SPAN; p < top; ++p)
        *p = PAINT;
    glyph_draw_utf8(line, 1000, 0, plot, &pixels);
    for (p = top - SPAN; p < top && *p == PAINT; ++p) {
    }
    printf("stack %ld pixels %ld\n", (long)(top + 64 - p), pixels);
    return 0;
}
