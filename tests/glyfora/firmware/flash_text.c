/* Text in program memory is drawn and measured as the same text in RAM, by every routine that
 * has a _P form. Compiled as C and C++, on the host and for AVR, with Arduino's type names
 * declared before the header (which must shadow none of them), and F("...") as Arduino's cores
 * define it. Returns 0 when all agree, and prints "same" or the first routine that differed (on
 * AVR over the UART, ending the simulation: there the two kinds of text are read differently). */
typedef unsigned char byte;
typedef unsigned int word;

#define GLYPH_IMPLEMENTATION
#include "font.h"

#if defined(__cplusplus) && defined(__AVR__)
#define TEXT(s) (reinterpret_cast<const __FlashStringHelper*>(PSTR(s)))
#elif defined(__cplusplus)
#define TEXT(s) (reinterpret_cast<const __FlashStringHelper*>(s))
#elif defined(__AVR__)
#define TEXT(s) PSTR(s)
#else
#define TEXT(s) (s)
#endif

/* سلام Qt 6 */
#define LINE "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 Qt 6"
/* سلام 7 in Windows-1256 */
#define LINE1256 "\xD3\xE1\xC7\xE3 7"
/* a paragraph of a few lines in a narrow box: «سلام دنیا، ساعت ۱۰:۳۰ است.» twice, then words
 * between opening quotation marks, after which no line breaks (U+201C, which the font lacks) */
#define PARAGRAPH                                                                                            \
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7\xd8\x8c "                             \
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa "                                                                      \
    "\xdb\xb1\xdb\xb0:\xdb\xb3\xdb\xb0 \xd8\xa7\xd8\xb3\xd8\xaa.\n"                                          \
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7\xd8\x8c "                             \
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa "                                                                      \
    "\xdb\xb1\xdb\xb0:\xdb\xb3\xdb\xb0 \xd8\xa7\xd8\xb3\xd8\xaa.\n"                                          \
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xe2\x80\x9c \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7 \xe2\x80\x9c "           \
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa \xe2\x80\x9c \xd8\xa7\xd8\xb3\xd8\xaa"
#define PARAGRAPH1256 "\xD3\xE1\xC7\xE3 \xCF\xE4\xED\xC7\xA1 \xD3\xC7\xDA\xCA 10:30 \xC7\xD3\xCA."

static void sum(int x, int y, void* ctx) {
    *(long*)ctx += 1 + x * 7L + y * 131L;
}

static void sum_span(int x, int y, int count, unsigned alpha, void* ctx) {
    *(long*)ctx += count * 3L + alpha + x * 7L + y * 131L;
}

static unsigned char pages[2][128 * 32 / 8];

static int same_pages(void) {
    unsigned i, ink = 0;
    for (i = 0; i < sizeof pages[0]; ++i) {
        if (pages[0][i] != pages[1][i])
            return 0;
        ink |= pages[0][i];
    }
    return ink != 0;
}

#ifdef __AVR__
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
static void say(const char* s) {
    while (*s) {
        while (!(UCSR0A & (1 << UDRE0))) {
        }
        UDR0 = (unsigned char)*s++;
    }
}
#else
#include <stdio.h>
static void say(const char* s) {
    fputs(s, stdout);
}
#endif

/* The name of the first routine whose _P form differs, or 0. */
static const char* differing(void) {
    long ram = 0, flash = 0;
    const int width = glyph_draw_utf8(LINE, 100, 3, sum, &ram);
    const int width1256 = glyph_text_width_1256(LINE1256);
    if (glyph_draw_utf8_P(TEXT(LINE), 100, 3, sum, &flash) != width || flash != ram || ram == 0)
        return "glyph_draw_utf8_P";
    if (glyph_text_width_P(TEXT(LINE)) != width)
        return "glyph_text_width_P";
    ram = flash = 0;
    glyph_draw_utf8_left(LINE, 5, 3, sum, &ram);
    if (glyph_draw_utf8_left_P(TEXT(LINE), 5, 3, sum, &flash) != width || flash != ram)
        return "glyph_draw_utf8_left_P";
    ram = flash = 0;
    glyph_draw_utf8_spans(LINE, 100, 3, sum_span, &ram);
    if (glyph_draw_utf8_spans_P(TEXT(LINE), 100, 3, sum_span, &flash) != width || flash != ram || ram == 0)
        return "glyph_draw_utf8_spans_P";
    glyph_draw_pages(pages[0], 128, 32, LINE, 120, 2);
    if (glyph_draw_pages_P(pages[1], 128, 32, TEXT(LINE), 120, 2) != width || !same_pages())
        return "glyph_draw_pages_P";
    ram = flash = 0;
    glyph_draw_1256_spans(LINE1256, 90, 0, sum_span, &ram);
    if (glyph_draw_1256_spans_P(TEXT(LINE1256), 90, 0, sum_span, &flash) != width1256 || flash != ram ||
        ram == 0)
        return "glyph_draw_1256_spans_P";
    ram = flash = 0;
    glyph_draw_1256(LINE1256, 90, 0, sum, &ram);
    if (glyph_draw_1256_P(TEXT(LINE1256), 90, 0, sum, &flash) != width1256 || flash != ram || ram == 0)
        return "glyph_draw_1256_P";
    if (glyph_text_width_1256_P(TEXT(LINE1256)) != width1256)
        return "glyph_text_width_1256_P";
    ram = flash = 0;
    glyph_draw_1256_left(LINE1256, 5, 3, sum, &ram);
    if (glyph_draw_1256_left_P(TEXT(LINE1256), 5, 3, sum, &flash) != width1256 || flash != ram)
        return "glyph_draw_1256_left_P";
    ram = flash = 0;
    if (glyph_draw_box_P(TEXT(PARAGRAPH), 0, 0, 40, 200, 0, sum, &flash) !=
            glyph_draw_box(PARAGRAPH, 0, 0, 40, 200, 0, sum, &ram) ||
        flash != ram || ram == 0)
        return "glyph_draw_box_P";
    if (glyph_box_height_P(TEXT(PARAGRAPH), 40, 0) != glyph_box_height(PARAGRAPH, 40, 0) ||
        glyph_box_height(PARAGRAPH, 40, 0) <= glyph_line_height())
        return "glyph_box_height_P";
    if (glyph_line_break_P(TEXT(PARAGRAPH), 40) != glyph_line_break(PARAGRAPH, 40))
        return "glyph_line_break_P";
    ram = flash = 0;
    if (glyph_draw_box_1256_P(TEXT(PARAGRAPH1256), 0, 0, 30, 200, 0, sum, &flash) !=
            glyph_draw_box_1256(PARAGRAPH1256, 0, 0, 30, 200, 0, sum, &ram) ||
        flash != ram || ram == 0)
        return "glyph_draw_box_1256_P";
    if (glyph_box_height_1256_P(TEXT(PARAGRAPH1256), 30, 0) != glyph_box_height_1256(PARAGRAPH1256, 30, 0))
        return "glyph_box_height_1256_P";
    if (glyph_line_break_1256_P(TEXT(PARAGRAPH1256), 30) != glyph_line_break_1256(PARAGRAPH1256, 30))
        return "glyph_line_break_1256_P";
    return 0;
}

int main(void) {
    const char* differs;
#ifdef __AVR__
    UBRR0H = 0;
    UBRR0L = 1; /* 1 Mbaud at 16 MHz with the doubled speed */
    UCSR0A = 1 << U2X0;
    UCSR0B = 1 << TXEN0;
    UCSR0C = 3 << UCSZ00;
#endif
    differs = differing();
    if (differs != 0) {
        say("differs: ");
        say(differs);
    } else {
        say("same");
    }
    say("\n");
#ifdef __AVR__
    while (!(UCSR0A & (1 << TXC0))) {
    }
    cli();
    sleep_mode(); /* with interrupts off, this ends a simulation */
#endif
    return differs != 0;
}
