/* A program that draws one line in one way, for the footprint of each: built with -DPATH=1
 * (through plot), 2 (through spans) or 3 (into a page buffer), and with PATH=0, which sets one
 * pixel of the frame and draws nothing, to take from the others. */
#define GLYPH_IMPLEMENTATION
#include FONT_HEADER

static unsigned char frame[128 * 64 / 8];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < 128 && y >= 0 && y < 64)
        frame[x + (y / 8) * 128] |= (unsigned char)(1u << (y % 8));
}

#if PATH == 2
static void span(int x, int y, int count, unsigned alpha, void* ctx) {
    (void)alpha;
    for (; count > 0; --count, ++x)
        plot(x, y, ctx);
}
#endif

int main(void) {
    plot(1, 1, 0);
#if PATH == 1
    glyph_draw_utf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", 128, 0, plot, 0);
#elif PATH == 2
    glyph_draw_utf8_spans("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", 128, 0, span, 0);
#elif PATH == 3
    glyph_draw_pages(frame, 128, 64, "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", 128, 0);
#endif
    return frame[5 * 128 + 5];
}
