/* Lines drawn at positions at the ends of the range of int (INT_MIN, INT_MAX, and +-32,767, the
 * ends of a 16-bit int as on AVR), through every drawing routine: nothing may overflow (built
 * with UndefinedBehaviorSanitizer on the computer) and every pixel given must stand where the
 * line does, never wrapped round to the other end of the range. Prints "ok" and the pixels
 * given, or the first position that went wrong; on AVR over the UART, ending the simulation. */
#include <limits.h>

#define GLYPH_IMPLEMENTATION
#include "font.h"

/* سلام (Qt 6) ۱۲٪ */
#define LINE "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 (Qt 6) \xdb\xb1\xdb\xb2\xd9\xaa"

/* Where the line is drawn, and how far from it a pixel may stand (in long: no overflow here). */
struct expect {
    long x, y;
    long pixels;
    int bad;
};

static void check(int x, int y, void* ctx) {
    struct expect* e = (struct expect*)ctx;
    const long dx = (long)x - e->x, dy = (long)y - e->y;
    ++e->pixels;
    if (dx < -2000 || dx > 2000 || dy < -200 || dy > 200)
        e->bad = 1;
}

static void check_span(int x, int y, int count, unsigned alpha, void* ctx) {
    (void)alpha;
    if (count < 1)
        ((struct expect*)ctx)->bad = 1;
    check(x, y, ctx);
    check(x + (count - 1), y, ctx);
}

static const int positions[] = {INT_MIN, INT_MIN + 1, INT_MIN + 40, -32767,      -1,
                                0,       32767,       INT_MAX - 40, INT_MAX - 1, INT_MAX};
#define POSITIONS ((int)(sizeof positions / sizeof positions[0]))

static unsigned char pages[8 * 64];

#ifdef __AVR__
#include "chip_clock.h"
static void say(const char* s) {
    put_text(s);
}
static void say_number(long n) {
    if (n < 0) {
        put('-');
        n = -n;
    }
    put_number((unsigned long)n);
}
#else
#include <stdio.h>
static void say(const char* s) {
    fputs(s, stdout);
}
static void say_number(long n) {
    printf("%ld", n);
}
#endif

/* 0 when every drawing at (x, y) kept its pixels by the line. */
static int draw_at(int x, int y, long* pixels) {
    struct expect e;
    int width, i;
    e.x = x;
    e.y = y;
    e.pixels = 0;
    e.bad = 0;
    width = glyph_draw_utf8(LINE, x, y, check, &e);
    glyph_draw_utf8_left(LINE, x, y, check, &e);
    glyph_draw_utf8_spans(LINE, x, y, check_span, &e);
    glyph_draw_1256("\xD3\xE1\xC7\xE3 12", x, y, check, &e);
    glyph_draw_1256_left("\xD3\xE1\xC7\xE3 12", x, y, check, &e);
    glyph_draw_utf8_P(LINE, x, y, check, &e);
    /* the page buffer: whatever falls on it is where the line is */
    for (i = 0; i < (int)sizeof pages; ++i)
        pages[i] = 0;
    if (glyph_draw_pages(pages, 64, 64, LINE, x, y) != width)
        e.bad = 1;
    for (i = 0; i < (int)sizeof pages; ++i)
        if (pages[i] != 0 && ((long)x < -2000 || (long)x > 2064 || (long)y < -200 || (long)y > 264))
            e.bad = 1;
    *pixels += e.pixels;
    return e.bad || width != glyph_text_width(LINE);
}

int main(void) {
    long pixels = 0;
    int i, j, failed = 0;
#ifdef __AVR__
    serial_start();
#endif
    for (i = 0; i < POSITIONS && !failed; ++i)
        for (j = 0; j < POSITIONS && !failed; ++j)
            if (draw_at(positions[i], positions[j], &pixels)) {
                say("wrong at ");
                say_number(positions[i]);
                say(" ");
                say_number(positions[j]);
                say("\n");
                failed = 1;
            }
    if (!failed) {
        say("ok ");
        say_number(pixels);
        say(" pixels\n");
    }
#ifdef __AVR__
    end_simulation();
#endif
    return failed;
}
