/* Draws two lines of Persian text into a 128 x 64 one-bit frame buffer in RAM, as firmware for a
 * graphic LCD does, and prints the frame as text art, a row a line between bars. The same file
 * runs on an ATmega328P, printing over its UART, and on a computer, printing to the terminal.
 *
 * Make the font and build, on the computer:
 *     glyfora-export --font Nazli --format c --px 12 -o font.h
 *     cc -Wall -I. frame_text_art.c -o frame_text_art && ./frame_text_art
 * and for the chip (run it in simavr, or flash it and read the UART at 1 Mbaud):
 *     avr-gcc -mmcu=atmega328p -DF_CPU=16000000UL -Os -I. frame_text_art.c -o frame_text_art.elf
 *     simavr -m atmega328p -f 16000000 frame_text_art.elf
 * On the chip the lines stay in program memory (PSTR, drawn with glyph_draw_utf8_P), so that they
 * take no RAM; it also prints the cycles that drawing the first line took (Timer1 counting the
 * clock) and the most stack the program used (found by painting the free RAM first). */
#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#define WIDTH 128
#define HEIGHT 64

/* ساعت 10:30، لطفاً */
#ifndef LINE1
#define LINE1 "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa 10:30\xd8\x8c \xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b"
#endif
/* با Qt 6 (۱۲٪) */
#ifndef LINE2
#define LINE2 "\xd8\xa8\xd8\xa7 Qt 6 (\xdb\xb1\xdb\xb2\xd9\xaa)"
#endif

static unsigned char frame[HEIGHT][WIDTH / 8];

static void set_pixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

#ifdef __AVR__
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

static void put(char c) {
    while (!(UCSR0A & (1 << UDRE0))) {
    }
    UDR0 = (unsigned char)c;
}

static void put_number(unsigned long n) {
    char digits[12];
    int i = 0;
    do {
        digits[i++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (i > 0)
        put(digits[--i]);
}

static void put_text(const char* s) {
    while (*s)
        put(*s++);
}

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

static volatile unsigned overflows;
ISR(TIMER1_OVF_vect) {
    ++overflows;
}

int main(void) {
    unsigned long cycles;
    unsigned count;
    int x, y;
    paint_stack();
    UBRR0H = 0;
    UBRR0L = 1; /* 1 Mbaud at 16 MHz with the doubled speed */
    UCSR0A = 1 << U2X0;
    UCSR0B = 1 << TXEN0;
    UCSR0C = 3 << UCSZ00;

    TCCR1A = 0;
    TCNT1 = 0;
    TIMSK1 = 1 << TOIE1;
    sei();
    TCCR1B = 1 << CS10; /* count every clock */
    glyph_draw_utf8_P(PSTR(LINE1), WIDTH - 1, 0, set_pixel, 0);
    cli();
    count = TCNT1;
    if ((TIFR1 & (1 << TOV1)) && count < 0x8000u)
        ++overflows; /* an overflow not yet counted */
    TCCR1B = 0;
    cycles = (unsigned long)overflows << 16 | count;
    glyph_draw_utf8_P(PSTR(LINE2), WIDTH - 1, glyph_line_height() + 2, set_pixel, 0);

    for (y = 0; y < HEIGHT; ++y) {
        put('|');
        for (x = 0; x < WIDTH; ++x)
            put(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
        put_text("|\n");
    }
    put_text("cycles ");
    put_number(cycles);
    put_text(" stack ");
    put_number(stack_used());
    put('\n');
    while (!(UCSR0A & (1 << TXC0))) {
    }
    sleep_mode(); /* with interrupts off, this ends a simulation */
    return 0;
}

#else
#include <stdio.h>

int main(void) {
    int x, y;
    glyph_draw_utf8(LINE1, WIDTH - 1, 0, set_pixel, NULL);
    glyph_draw_utf8(LINE2, WIDTH - 1, glyph_line_height() + 2, set_pixel, NULL);
    for (y = 0; y < HEIGHT; ++y) {
        putchar('|');
        for (x = 0; x < WIDTH; ++x)
            putchar(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
        printf("|\n");
    }
    return 0;
}
#endif
