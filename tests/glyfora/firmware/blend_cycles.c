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

#include "everyday_lines.h"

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
