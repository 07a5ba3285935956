/* Everyday lines blended through the span routine into an RGB565 frame buffer, a colour on
 * another, as firmware for a colour display does with an antialiased font (a one-bit font blends
 * too, every span at alpha 255). Prints, for each line, its code points and a checksum of the
 * frame; on an AVR (simavr) also the cycles the line took (Timer1 counting the clock), and at the
 * end the cycles a code point over all the lines and the most stack the program used. The frame
 * takes 9,600 bytes: on an AVR, one with 16 KB of RAM (an ATmega1284P).
 *     avr-gcc -mmcu=atmega1284p -DF_CPU=16000000UL -Os -DFONT_HEADER='"font.h"' blend_cycles.c
 *     simavr -m atmega1284p -f 16000000 a.out */
#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#define WIDTH 200
#define HEIGHT 24

static const char* const lines[] = {
    /* ساعت 10:30، لطفاً */
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa\x20\x31\x30\x3a\x33\x30\xd8\x8c\x20\xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9"
    "\x8b",
    /* سلام دنیا */
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\x20\xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7",
    /* کتاب‌های فارسی را می‌خوانم. */
    "\xda\xa9\xd8\xaa\xd8\xa7\xd8\xa8\xe2\x80\x8c\xd9\x87\xd8\xa7\xdb\x8c\x20\xd9\x81\xd8\xa7\xd8\xb1\xd8\xb3"
    "\xdb\x8c\x20\xd8\xb1\xd8\xa7\x20\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x86\xd9\x85"
    "\x2e",
    /* قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟ */
    "\xd9\x82\xdb\x8c\xd9\x85\xd8\xaa\x20\xdb\xb1\xdb\xb2\xd9\xab\xdb\xb5\xd9\xaa\x20\xda\xa9\xd9\x85\xd8\xaa"
    "\xd8\xb1\x20\xd8\xb4\xd8\xaf\xd8\x9b\x20\xd8\xae\xd9\x88\xd8\xa8\x20\xd8\xa7\xd8\xb3\xd8\xaa\xd8\x9f",
    /* «لاله» و «بلال» در باغ (۱۴۰۳) */
    "\xc2\xab\xd9\x84\xd8\xa7\xd9\x84\xd9\x87\xc2\xbb\x20\xd9\x88\x20\xc2\xab\xd8\xa8\xd9\x84\xd8\xa7\xd9\x84"
    "\xc2\xbb\x20\xd8\xaf\xd8\xb1\x20\xd8\xa8\xd8\xa7\xd8\xba\x20\x28\xdb\xb1\xdb\xb4\xdb\xb0\xdb\xb3\x29",
    /* پژوهشگران ایرانی، خوش آمدید */
    "\xd9\xbe\xda\x98\xd9\x88\xd9\x87\xd8\xb4\xda\xaf\xd8\xb1\xd8\xa7\xd9\x86\x20\xd8\xa7\xdb\x8c\xd8\xb1\xd8"
    "\xa7\xd9\x86\xdb\x8c\xd8\x8c\x20\xd8\xae\xd9\x88\xd8\xb4\x20\xd8\xa2\xd9\x85\xd8\xaf\xdb\x8c\xd8\xaf",
    /* دمای اتاق: ۲۳ درجه */
    "\xd8\xaf\xd9\x85\xd8\xa7\xdb\x8c\x20\xd8\xa7\xd8\xaa\xd8\xa7\xd9\x82\x3a\x20\xdb\xb2\xdb\xb3\x20\xd8\xaf"
    "\xd8\xb1\xd8\xac\xd9\x87",
    /* باتری ۸۵٪ پر است */
    "\xd8\xa8\xd8\xa7\xd8\xaa\xd8\xb1\xdb\x8c\x20\xdb\xb8\xdb\xb5\xd9\xaa\x20\xd9\xbe\xd8\xb1\x20\xd8\xa7\xd8"
    "\xb3\xd8\xaa",
};
#define LINES (sizeof lines / sizeof lines[0])

static unsigned short frame[HEIGHT][WIDTH];

#define BACKGROUND 0x10A6u /* a dark blue-grey */
#define INK 0xFFE0u        /* yellow */

/* One channel of out = bg + (fg - bg) * alpha / 255, the alpha given as weight, 0 to 256 (a
 * multiply and a shift, as a chip without a divider blends). */
static unsigned mix(unsigned bg, unsigned fg, unsigned weight) {
    return fg >= bg ? bg + (((fg - bg) * weight + 128) >> 8) : bg - (((bg - fg) * weight + 128) >> 8);
}

/* A span of ink blended over what the frame holds, pixel by pixel in its three channels. */
static void blend_span(int x, int y, int count, unsigned alpha, void* ctx) {
    const unsigned weight = alpha + (alpha >> 7); /* 0-255 to 0-256 */
    unsigned short* p;
    int end = x + count;
    (void)ctx;
    if ((unsigned)y >= HEIGHT)
        return;
    if (x < 0)
        x = 0;
    if (end > WIDTH)
        end = WIDTH;
    for (p = &frame[y][x]; x < end; ++x, ++p) {
        const unsigned bg = *p;
        if (weight == 256) {
            *p = INK;
            continue;
        }
        *p = (unsigned short)(mix(bg >> 11, INK >> 11, weight) << 11 |
                              mix(bg >> 5 & 63, INK >> 5 & 63, weight) << 5 | mix(bg & 31, INK & 31, weight));
    }
}

static void clear(void) {
    unsigned i;
    unsigned short* p = &frame[0][0];
    for (i = 0; i < WIDTH * HEIGHT; ++i)
        p[i] = BACKGROUND;
}

/* Fletcher's checksum of the frame's bytes, low byte first. */
static unsigned checksum(void) {
    unsigned a = 0, b = 0, i;
    const unsigned short* p = &frame[0][0];
    for (i = 0; i < WIDTH * HEIGHT; ++i) {
        a = (a + (p[i] & 255)) % 255;
        b = (b + a) % 255;
        a = (a + (p[i] >> 8)) % 255;
        b = (b + a) % 255;
    }
    return b << 8 | a;
}

/* The code points of UTF-8 text. */
static unsigned code_points(const char* s) {
    unsigned n = 0;
    for (; *s; ++s)
        n += ((unsigned char)*s & 0xC0) != 0x80;
    return n;
}

#ifdef __AVR__
#include "chip_clock.h"

extern unsigned char __heap_start;
#define PAINT 0xA5

/* Fills the RAM between the program's variables and the stack with a pattern, so that the
 * deepest the stack went can be found afterwards. */
static void paint_stack(void) {
    unsigned char* p = &__heap_start;
    unsigned char* top = (unsigned char*)SP - 16;
    while (p < top)
        *p++ = PAINT;
}

static unsigned stack_used(void) {
    const unsigned char* p = &__heap_start;
    while (p <= (const unsigned char*)RAMEND && *p == PAINT)
        ++p;
    return (unsigned)(RAMEND + 1 - (unsigned)p);
}

int main(void) {
    unsigned long total = 0, points = 0;
    unsigned i;
    paint_stack();
    serial_start();
    for (i = 0; i < LINES; ++i) {
        unsigned long cycles;
        clear();
        start_clock();
        glyph_draw_utf8_spans(lines[i], WIDTH - 1, 0, blend_span, 0);
        cycles = stop_clock();
        put_text("line ");
        put_number(code_points(lines[i]));
        put(' ');
        put_number(checksum());
        put_text(" cycles ");
        put_number(cycles);
        put('\n');
        total += cycles;
        points += code_points(lines[i]);
    }
    put_text("a code point: ");
    put_number(total / points);
    put_text(" stack ");
    put_number(stack_used());
    put('\n');
    end_simulation();
    return 0;
}

#else
#include <stdio.h>

int main(void) {
    unsigned i;
    for (i = 0; i < LINES; ++i) {
        clear();
        glyph_draw_utf8_spans(lines[i], WIDTH - 1, 0, blend_span, NULL);
        printf("line %u %u\n", code_points(lines[i]), checksum());
    }
    return 0;
}
#endif
