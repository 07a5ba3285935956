/* A bitmap font for firmware that draws whole lines of Persian text.
 *
 * What it does
 *   glyph_draw_utf8() draws one line of UTF-8 text, right to left, through a callback that sets
 *   one pixel: it picks each letter's joining form (initial, medial, final, isolated) by the Arabic
 *   joining rules, joins lam and alef into their ligature, lets the zero-width non-joiner (U+200C)
 *   break the joining, draws the tanwin and other marks over the letter before them, and lays out
 *   runs of digits and Latin letters left to right as the Unicode bidirectional algorithm does in
 *   a right-to-left paragraph (numbers with their separators, neutrals, mirrored brackets). Each
 *   glyph stands where the font's advance widths, kept in 1/64 pixel, and kerning pairs put it.
 *   A character the font does not hold, and a byte that is not valid UTF-8, is drawn as a small
 *   hollow box, so that it is seen; nothing is ever read outside the font's tables. Arabic yeh
 *   and kaf (U+064A, U+0643), as Arabic keyboards type them in Persian text, are drawn as the
 *   font's yeh and keheh where the font does not hold them.
 *
 * How to include it
 *   Include this header wherever the routines are called. In exactly one C or C++ file, define
 *   GLYPH_IMPLEMENTATION before including it: that file gets the font's tables and the routines.
 *   Fonts made with different prefixes live side by side in one program. On AVR (__AVR__) the
 *   tables stay in program memory and are read with pgm_read_byte(); elsewhere they are const.
 *
 * Example
 *   #define GLYPH_IMPLEMENTATION
 *   #include "font.h"
 *
 *   static unsigned char frame[64][128 / 8];
 *   static void set_pixel(int x, int y, void *ctx) {
 *       (void)ctx;
 *       if (x >= 0 && x < 128 && y >= 0 && y < 64)
 *           frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
 *   }
 *   void show_greeting(void) { glyph_draw_utf8("سلام دنیا", 127, 0, set_pixel, NULL); }
 *
 * Routines
 *   int glyph_draw_utf8(text, x_right, y_top, plot, ctx): draws the NUL-terminated UTF-8 line
 *       with its right end at x_right and the top of its line box at row y_top, calling
 *       plot(x, y, ctx) once for every ink pixel (x, y may fall outside the display: clip them
 *       there); returns the width of the line in pixels. The pen starts at the left edge of
 *       column x_right and goes left, each glyph at its pen rounded down to a whole pixel, as a
 *       desktop engine places a right-aligned right-to-left line: lines of any width drawn to
 *       one x_right end in one column, and the left end falls where the advances leave it
 *       (the line's pixels are x_right - width to x_right - 1).
 *   int glyph_draw_utf8_left(text, x_left, y_top, plot, ctx): the same line with its left end
 *       at x_left, as a desktop engine draws a left-aligned line (the pen starts the line's
 *       width, in 1/64 pixel, right of x_left): its pixels are x_left to x_left + width - 1.
 *   int glyph_text_width(text): that width, without drawing.
 *   int glyph_line_height(void): the height of the line box, which holds the ink of every glyph.
 *   glyph_draw_1256(), glyph_draw_1256_left(), glyph_text_width_1256(): the same for
 *       Windows-1256 bytes; byte 0xED is drawn as the yeh the font was made with (Persian yeh
 *       unless asked otherwise).
 *   For Windows-1256 codes, one character at a time:
 *   int glyph_form(prev, cur, next): the form 1-4 (initial, medial, final, isolated) of cur
 *       between its nearest neighbours that are not marks (0 for none).
 *   size_t glyph_shape(text, pairs, capacity): a (code, form) pair for each character in reading
 *       order, pairs[0] drawn at the right; returns the number of characters.
 *   const unsigned char *glyph_bitmap(code, form): the bitmap of that form (the nearest form the
 *       font holds), or NULL for a code it does not hold; glyph_bitmap_width(),
 *       glyph_bitmap_height() and glyph_pixel(bitmap, x, y) read it (use these, not the bytes:
 *       on AVR the bitmap is in program memory).
 *
 * Options (define them before the include in the implementation file)
 *   GLYPH_MAX_LINE: the most characters of a line that are drawn, at most 254 (by default 64 on
 *       AVR, which holds a 128-pixel display line of any size of font that can be read, and 200
 *       elsewhere); the rest of a longer line is left out.
 *
 * Limits
 *   One line, one right-to-left paragraph: no line breaking, no explicit embeddings or isolates
 *   (those controls are passed over); bracket pairs nest to a depth of 16. The four joining
 *   forms and the lam-alef ligature are all the shaping there is: a face that substitutes
 *   glyphs by wider context looks plainer here than in a desktop engine.
 *
 * Stack and time
 *   No heap, no recursion, no floating point. A call keeps about 3 * GLYPH_MAX_LINE + 160 bytes
 *   on the stack (4 * GLYPH_MAX_LINE + 160 for a font of more than 254 characters), besides what
 *   plot uses: a whole ATmega328P program drawing a line into a frame buffer peaks at 390 bytes
 *   with the default of 64 characters. Its time grows with the line's characters and ink
 *   pixels: some 7,000 cycles a glyph of a 16-pixel font on an AVR. A line is shaped once and
 *   walked twice, for its width and then to draw it from its right or left end. On AVR
 *   the pen is 16 bits: a line may be up to 1,000 pixels wide.
 */
#ifndef GLYPH_FONT_H
#define GLYPH_FONT_H

#include <stddef.h>

#if defined(__AVR__)
#include <avr/pgmspace.h>
#define GLYPH__MEM PROGMEM
#define GLYPH__READ8(p) pgm_read_byte(p)
#define GLYPH__READ16(p) pgm_read_word(p)
#define GLYPH__READ32(p) pgm_read_dword(p)
#else
#define GLYPH__MEM
#define GLYPH__READ8(p) (*(p))
#define GLYPH__READ16(p) (*(p))
#define GLYPH__READ32(p) (*(p))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* How a character joins its neighbours: its Unicode joining type. */
#define GLYPH_NON_JOINING 0   /* digits, blanks, Latin, punctuation, hamza, ZWNJ */
#define GLYPH_RIGHT_JOINING 1 /* joins only the letter before it: alef, dal, reh, waw */
#define GLYPH_DUAL_JOINING 2  /* joins the letters on both sides */
#define GLYPH_JOIN_CAUSING 3  /* makes its neighbours join, keeps its shape: tatweel, ZWJ */
#define GLYPH_TRANSPARENT 4   /* a mark, passed over when looking for neighbours */
#define GLYPH_LEFT_JOINING 5  /* joins only the letter after it */

struct glyph_pair {
    unsigned char code;
    unsigned char form;
};

int glyph_draw_utf8(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx);
int glyph_draw_utf8_left(const char* text, int x_left, int y_top, void (*plot)(int x, int y, void* ctx),
                         void* ctx);
int glyph_text_width(const char* text);
int glyph_draw_1256(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx);
int glyph_draw_1256_left(const char* text, int x_left, int y_top, void (*plot)(int x, int y, void* ctx),
                         void* ctx);
int glyph_text_width_1256(const char* text);
int glyph_line_height(void);

int glyph_form(unsigned char prev, unsigned char cur, unsigned char next);
size_t glyph_shape(const char* text, struct glyph_pair* pairs, size_t capacity);
const unsigned char* glyph_bitmap(unsigned char code, int form);
int glyph_bitmap_width(const unsigned char* bitmap);
int glyph_bitmap_height(const unsigned char* bitmap);
int glyph_pixel(const unsigned char* bitmap, int x, int y);

#ifdef __cplusplus
}
#endif

#endif /* GLYPH_FONT_H */
