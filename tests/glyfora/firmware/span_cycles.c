/* Everyday lines drawn through the span routine into a one-bit frame buffer, each also through
 * plot into the same frame: both must give the same frame. Prints, for each line, its code points
 * and a checksum of its frame; on an ATmega328P (simavr) also the cycles each way took (Timer1
 * counting the clock), and at the end the cycles a code point over all the lines.
 *     avr-gcc -mmcu=atmega328p -DF_CPU=16000000UL -Os -DFONT_HEADER='"font.h"' span_cycles.c
 *     simavr -m atmega328p -f 16000000 a.out */
#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#define WIDTH 240 /* at most 255: a clipped column fits a byte */
#define HEIGHT 32

#include "everyday_lines.h"

static unsigned char frame[HEIGHT][WIDTH / 8];

static void set_pixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

/* from_bit[i]: bits i to 7 of a byte; up_to_bit[i]: bits 0 to i. */
static const unsigned char from_bit[8] = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80};
static const unsigned char up_to_bit[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};

/* A run of one-bit ink, set a byte at a time. */
static void fill_span(int x, int y, int count, unsigned alpha, void* ctx) {
    const int last = x + count - 1;
    unsigned char a, b, *p, *end;
    (void)ctx;
    if (alpha == 0 || (unsigned)y >= HEIGHT || x >= WIDTH || last < 0)
        return;
    a = (unsigned char)(x < 0 ? 0 : x);
    b = (unsigned char)(last >= WIDTH ? WIDTH - 1 : last);
    p = &frame[y][a >> 3];
    end = &frame[y][b >> 3];
    if (p == end) {
        *p |= (unsigned char)(from_bit[a & 7] & up_to_bit[b & 7]);
        return;
    }
    *p++ |= from_bit[a & 7];
    while (p < end)
        *p++ = 0xFF;
    *p |= up_to_bit[b & 7];
}

/* Fletcher's checksum of the frame. */
static unsigned checksum(void) {
    unsigned a = 0, b = 0, i;
    const unsigned char* p = &frame[0][0];
    for (i = 0; i < sizeof frame; ++i) {
        a = (a + p[i]) % 255;
        b = (b + a) % 255;
    }
    return b << 8 | a;
}

static void clear(void) {
    unsigned i;
    unsigned char* p = &frame[0][0];
    for (i = 0; i < sizeof frame; ++i)
        p[i] = 0;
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

int main(void) {
    unsigned long plotted = 0, spanned = 0, points = 0;
    unsigned i;
    serial_start();
    for (i = 0; i < LINES; ++i) {
        unsigned long plot_cycles, span_cycles;
        unsigned plot_sum;
        clear();
        start_clock();
        glyph_draw_utf8(lines[i], WIDTH - 1, 0, set_pixel, 0);
        plot_cycles = stop_clock();
        plot_sum = checksum();
        clear();
        start_clock();
        glyph_draw_utf8_spans(lines[i], WIDTH - 1, 0, fill_span, 0);
        span_cycles = stop_clock();
        put_text("line ");
        put_number(code_points(lines[i]));
        put(' ');
        put_number(plot_sum);
        put(' ');
        put_number(checksum());
        put_text(" cycles ");
        put_number(plot_cycles);
        put(' ');
        put_number(span_cycles);
        put('\n');
        plotted += plot_cycles;
        spanned += span_cycles;
        points += code_points(lines[i]);
    }
    put_text("a code point: plot ");
    put_number(plotted / points);
    put_text(" spans ");
    put_number(spanned / points);
    put('\n');
    end_simulation();
    return 0;
}

#else
#include <stdio.h>

int main(void) {
    unsigned i;
    for (i = 0; i < LINES; ++i) {
        unsigned plot_sum;
        clear();
        glyph_draw_utf8(lines[i], WIDTH - 1, 0, set_pixel, NULL);
        plot_sum = checksum();
        clear();
        glyph_draw_utf8_spans(lines[i], WIDTH - 1, 0, fill_span, NULL);
        printf("line %u %u %u\n", code_points(lines[i]), plot_sum, checksum());
    }
    return 0;
}
#endif
