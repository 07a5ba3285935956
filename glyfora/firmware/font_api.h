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
 *   The default-ignorable characters that steer a layout (the bidirectional embeddings,
 *   overrides, isolates and their ends, the LRM, RLM and ALM marks, the byte order mark, the word
 *   joiner and invisible operators U+2060-U+206F, the zero-width space, the soft hyphen and the
 *   variation selectors) are passed over with no width and no ink, as the zero-width non-joiner
 *   is; the zero-width joiner joins the letters on its sides. Every font holds both joiners,
 *   whatever its script or strings.
 *   A character the font does not hold, and a byte that is not valid UTF-8, is drawn as a small
 *   hollow box, so that it is seen; nothing is ever read outside the font's tables. Arabic yeh
 *   and kaf (U+064A, U+0643), as Arabic keyboards type them in Persian text, are drawn as the
 *   font's yeh and keheh where the font does not hold them.
 *
 * How to include it
 *   Include this header wherever the routines are called. In exactly one C or C++ file, define
 *   GLYPH_IMPLEMENTATION before including it: that file gets the font's tables and the routines.
 *   Fonts made with different prefixes live side by side in one program. On AVR (__AVR__) the
 *   tables stay in program memory and are read with pgm_read_byte(); elsewhere they are const,
 *   which keeps them in flash on Cortex-M, RP2040 and ESP32 (there read through the flash cache)
 *   with nothing more to do.
 *   A chip with its own flash attribute defines GLYPH_MEM and GLYPH_READ8/16/32 before every
 *   include (the integration block below this manual lists them); a header included by one
 *   file only can make every routine static with GLYPH_STATIC; for example, on an ESP8266
 *   after #include <pgmspace.h>:
 *       #define GLYPH_MEM PROGMEM
 *       #define GLYPH_READ8(p) pgm_read_byte(p)
 *       #define GLYPH_READ16(p) pgm_read_word(p)
 *       #define GLYPH_READ32(p) pgm_read_dword(p)
 *       #define GLYPH_STATIC
 *       #include "font.h"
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
 *   On a small chip keep the text in program memory: in an Arduino sketch
 *       glyph_draw_utf8_P(F("سلام دنیا"), 127, 0, set_pixel, NULL);
 *   and in C with avr-libc glyph_draw_utf8_P(PSTR("سلام دنیا"), 127, 0, set_pixel, NULL).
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
 *   int glyph_draw_utf8_spans(text, x_right, y_top, span, ctx): the same line as
 *       glyph_draw_utf8, given as runs of pixels: span(x, y, count, alpha, ctx) once for each run
 *       of ink along a row of a glyph, the pixels x to x + count - 1 of row y, with alpha 255 (a
 *       one-bit font's ink; never 0). The runs cover exactly the pixels that plot would get, in
 *       the same order: fill them with a display's fast horizontal line or window write, or
 *       blend them into a frame buffer. Glyphs that touch give runs of their own.
 *   int glyph_draw_pages(buffer, width, height, text, x_right, y_top): the same line set straight
 *       into a page buffer in RAM, as SSD1306-style controllers take it (column x of row y in bit
 *       y % 8 of byte x + (y / 8) * width; width * height / 8 bytes for a display of width x
 *       height): the ink's bits are set, nothing is cleared, and what falls outside the buffer is
 *       left out. No call per pixel: the fastest way to draw on a one-bit display.
 *   size_t glyph_draw_box(text, x_left, y_top, width, height, flags, plot, ctx): lays the
 *       UTF-8 text out in the box of width x height pixels whose top left is (x_left, y_top):
 *       paragraphs end at LF (CR LF and CR too; a line end at the end of the text opens no
 *       empty one), each broken into lines no wider than width, glyph_line_height() apart,
 *       each drawn as glyph_draw_utf8() draws a line (a line that ends inside a broken word
 *       ends with that letter joined to the next, as the desktop engine draws it: as the line's
 *       text with a ZWJ after it would be drawn). Flags: GLYPH_ALIGN_RIGHT (the default),
 *       GLYPH_ALIGN_LEFT, GLYPH_ALIGN_CENTER (the line's left end half the room right of the
 *       box's left edge, in 1/64 pixel, as the engine centres a line), and GLYPH_ELLIPSIS:
 *       when the text does not fit in height, the last line that fits ends at its logical end
 *       (the left for Persian) with U+2026 and as much of its text as fits beside it. No ink
 *       falls outside the box. Returns the byte offset where the next line would start (past
 *       the spaces at a break and a line end), or with the ellipsis the first character not
 *       drawn: strlen(text) when it all fits, so that the next page is drawn from text + that
 *       offset.
 *   size_t glyph_draw_box_spans(text, x_left, y_top, width, height, flags, span, ctx): the same
 *       box given as runs of pixels, as glyph_draw_utf8_spans() gives a line, each run cut at
 *       the box's edges.
 *   size_t glyph_draw_pages_box(buffer, width, height, text, x_left, y_top, box_width,
 *       box_height, flags): the same box set into a page buffer as glyph_draw_pages() sets a line
 *       (a pixel at a time, where the line is set from the glyphs' bytes).
 *   int glyph_box_height(text, width, flags): the height the whole text takes in a box of that
 *       width (the number of lines times glyph_line_height()).
 *   size_t glyph_line_break(text, width): the bytes of the first line of the text in that
 *       width, with the spaces at its break and its line end counted in, so that text + the
 *       count is where the next line starts (leave those spaces and the line end out when
 *       drawing the line). A line breaks after a space, and after a hyphen or an en dash
 *       inside a word; never at a no-break space (U+00A0, U+202F), a ZWNJ or ZWJ, nor before a
 *       closing sign (، ؛ ؟ . : ! and closing brackets and guillemets) or after an opening one,
 *       spaces or not. It takes as many words as fit, the last glyph's reach included (the ink
 *       the desktop engine counts past its advance; not for the line's first word where spaces
 *       follow it, as the engine counts), and breaks a word wider than the width between
 *       characters (outside a number such as ۱۲٫۵ or 10:30 where it can; after a ZWNJ, never
 *       before one), the part measured with its last letter joined, as the box draws it. At
 *       least one character a line, whatever the width.
 *   int glyph_layout(text, line): shapes and lays the line out into *line, a struct
 *       glyph_laid_line the caller owns (4 * GLYPH_MAX_LINE + 4 bytes: 260 with the AVR's
 *       default of 64 characters, 804 elsewhere); returns its width.
 *   int glyph_draw_laid(line, x_right, y_top, plot, ctx): draws the laid-out line as
 *       glyph_draw_utf8() draws its text, pixel for pixel, without shaping it again: for a
 *       page-buffer display that draws the screen once for each band of rows. Returns the width.
 *   glyph_draw_gfx(), glyph_draw_gfx_box(), glyph_draw_u8g2(), glyph_draw_u8g2_box(),
 *       glyph_draw_u8g2_laid(): the line, the box and a laid-out line through an
 *       Adafruit-GFX-style display object or a u8g2 display, compiled where that library's
 *       header came first; told of at the end of this header.
 *   int glyph_ink_box(text, &left, &right): the line's width, and how many pixels its ink
 *       reaches past the advance box [x_right - width, x_right) on the left and on the right
 *       (0 where it stays inside): a tanwin over the first letter, a descender's tail or a
 *       glyph's overhang may stand out. The line box's height holds all of the ink; a caller
 *       that clears a line before drawing it again clears x_right - width - left to
 *       x_right + right - 1. The box routines keep their ink inside their box.
 *   int glyph_text_width(text): that width, without drawing.
 *   int glyph_line_height(void): the height of the line box, which holds the ink of every glyph.
 *   int glyph_draw_string(id, x_right, y_top, plot, ctx): draws string GLYPH_STRING_<n> of those
 *       the engine laid out when the font was made (--shaped-strings), glyph for glyph where the
 *       engine put them, its right edge at x_right; returns its width. glyph_string_width(id):
 *       that width. An id out of range draws nothing and is 0 wide. glyph_draw_string_spans(id,
 *       x_right, y_top, span, ctx): the same string as runs of pixels, as glyph_draw_utf8_spans.
 *   glyph_draw_1256(), glyph_draw_1256_left(), glyph_draw_1256_spans(),
 *       glyph_text_width_1256(), glyph_draw_box_1256(), glyph_draw_box_spans_1256(),
 *       glyph_box_height_1256(), glyph_line_break_1256(), glyph_layout_1256(): the same for
 *       Windows-1256 bytes; byte 0xED is drawn as the yeh the font was made with (Persian yeh
 *       unless asked otherwise).
 *   glyph_draw_utf8_P(), glyph_draw_utf8_left_P(), glyph_draw_utf8_spans_P(),
 *       glyph_draw_pages_P(), glyph_text_width_P(), glyph_draw_1256_P(), glyph_draw_1256_left_P(),
 *       glyph_draw_1256_spans_P(), glyph_text_width_1256_P(), glyph_draw_box_P(),
 *       glyph_box_height_P(), glyph_line_break_P() and their _1256_P forms: the same for text
 *       in program memory, so that the strings take no RAM: on AVR a PGM_P (PSTR("...") or a
 *       PROGMEM array) and, in C++, F("...") too; elsewhere, where constant strings already
 *       stay in flash, they are the same as the forms without _P. The text is read with
 *       GLYPH_READ8, as the tables are.
 *   For Windows-1256 codes, one character at a time:
 *   int glyph_form(prev, cur, next): the form 1-4 (initial, medial, final, isolated) of cur
 *       between its nearest neighbours that are not marks (0 for none).
 *   size_t glyph_shape(text, pairs, capacity): a (code, form) pair for each character, in the
 *       order of the text: a word of Persian letters has pairs[0] at its right, but digits and
 *       Latin keep their reading order and lam + alef stay two pairs (glyph_draw_1256() draws a
 *       whole line as it stands); returns the number of characters, 0 for NULL.
 *   const unsigned char *glyph_bitmap(code, form): the bitmap of that form (the nearest form the
 *       font holds), or NULL for a code it does not hold; glyph_bitmap_width(),
 *       glyph_bitmap_height() and glyph_pixel(bitmap, x, y) read it (use these, not the bytes:
 *       on AVR the bitmap is in program memory).
 *
 * Antialiased fonts (made with --bpp 2, 4 or 8, which GLYPH_BPP tells, 1 for a one-bit font)
 *   Each glyph holds its coverage as the engine draws it smoothed, in 2^bpp levels: the span
 *   routines give each run of pixels of one level along a glyph's row, alpha the level spread
 *   evenly over 0-255 (with 4 bits: 0, 17, 34, ... 255), never a span of alpha 0; blend each over
 *   the display's pixels (out = bg + (fg - bg) * alpha / 255 a channel), or fill it where
 *   alpha >= 128 on a one-bit display. The plot routines plot the pixels covered at least half.
 *   Glyphs that touch give spans of their own, to blend one over the other as the engine does.
 *   With --phases 2 or 4 each glyph is held at that many positions between two pixels and drawn
 *   from the one nearest its pen, as the engine places antialiased glyphs; with 1 it stands on
 *   the nearest whole pixel.
 *   How the coverage is kept: row by row, each row a string of symbols (a pixel of level 1 or
 *   more; a run of 1 to 16 blank pixels; the rest of the row blank), each symbol in a prefix code
 *   made for the font from how often it is used (canonical, no code longer than 12 bits), its
 *   bits running on from glyph to glyph. The routines decode it a symbol at a time as they draw,
 *   giving each run as it ends: no heap and no buffer of pixels, not even a row's; a glyph's
 *   record holds the size of its coverage in bits. The tables' comments give every detail and
 *   show each glyph's levels as text art.
 *
 * Options (define them before the include in the implementation file; GLYPH_MEM,
 * GLYPH_READ8/16/32 and GLYPH_STATIC are told of in the integration block below)
 *   GLYPH_MAX_LINE: the most characters of a line that are drawn, at most 254 (by default 64 on
 *       AVR, which holds a 128-pixel display line of any size of font that can be read, and 200
 *       elsewhere); the rest of a longer line is left out (a box breaks its paragraphs into
 *       lines of fewer than that many: it reads one character past a line). As it sets the size
 *       of struct glyph_laid_line, define it alike before every include of the header (or in
 *       the build's flags).
 *
 * Limits
 *   Any int is a position: a glyph that would reach beyond the range of int (with a 16-bit int,
 *   past -32,768 or 32,767), which lies far outside any display, is left out, and nothing
 *   overflows.
 *   Each line is one right-to-left paragraph: no explicit embeddings or isolates
 *   (those controls are passed over); bracket pairs nest to a depth of 16. The four joining
 *   forms and the lam-alef ligature are all the shaping there is: a face that substitutes
 *   glyphs by wider context looks plainer here than in a desktop engine.
 *
 * Stack and time
 *   No heap, no recursion, no floating point. A call keeps about 3 * GLYPH_MAX_LINE + 180 bytes
 *   on the stack of an AVR and 3 * GLYPH_MAX_LINE + 340 on a Cortex-M (4 * GLYPH_MAX_LINE for a
 *   font of more than 254 characters), besides what plot uses: a whole ATmega328P program
 *   drawing a line into a frame buffer peaks at 372 bytes with the default of 64 characters, a
 *   call with 200 characters takes about 910 bytes on a Cortex-M3. Its time grows with the
 *   line's characters and ink pixels: about 4,000 cycles a character of a 16-pixel font on an
 *   AVR, drawn through spans into a frame buffer. A line is shaped once and walked once from
 *   its right end (twice when drawn from its left end: first for its width). On AVR the pen is
 *   16 bits: a line may be up to 1,000 pixels wide, a box up to 900. glyph_draw_box() keeps
 *   one line's characters on the stack, whatever the paragraph's length: a whole ATmega328P
 *   program paging a text through a 128 x 64 frame buffer peaks at 446 bytes with the default
 *   of 64 characters; a page of 4 lines of Nazli 12 px takes about 562,000 cycles.
 */
#ifndef GLYPH_FONT_H
#define GLYPH_FONT_H

/* The bits of coverage a pixel of this font: 1, or 2, 4 or 8 for an antialiased one. */
#ifndef GLYPH_BPP
#define GLYPH_BPP 1
#endif

#include <stddef.h>

/* Integration: define any of these before every include of this header, to fit the font to a
 * chip; each one left undefined takes the default below it (on AVR the tables stay in program
 * memory, elsewhere they are plain const). */
#if defined(__AVR__)
#include <avr/pgmspace.h>
#ifndef GLYPH_MEM
#define GLYPH_MEM PROGMEM
#endif
#ifndef GLYPH_READ8
#define GLYPH_READ8(p) pgm_read_byte(p)
#endif
#ifndef GLYPH_READ16
#define GLYPH_READ16(p) pgm_read_word(p)
#endif
#ifndef GLYPH_READ32
#define GLYPH_READ32(p) pgm_read_dword(p)
#endif
#endif
#ifndef GLYPH_MEM
#define GLYPH_MEM
#endif
/*   GLYPH_MEM: written after each table's name, the attribute that puts it where it lives */
#ifndef GLYPH_READ8
#define GLYPH_READ8(p) (*(p))
#endif
/*   GLYPH_READ8(p): the unsigned char at p in the tables, the only way the routines read them */
#ifndef GLYPH_READ16
#define GLYPH_READ16(p) (*(p))
#endif
/*   GLYPH_READ16(p): the unsigned short at p in the tables */
#ifndef GLYPH_READ32
#define GLYPH_READ32(p) (*(p))
#endif
/*   GLYPH_READ32(p): the unsigned long at p in the tables */
#ifdef GLYPH_STATIC
#if defined(__GNUC__)
#define GLYPH__DEF static __attribute__((unused))
#else
#define GLYPH__DEF static
#endif
#else
#define GLYPH__DEF extern
#endif
/*   GLYPH_STATIC: every routine static, for a header included by one file only (which then
 *   holds the implementation as if it defined GLYPH_IMPLEMENTATION) */
#if defined(GLYPH_STATIC) && !defined(GLYPH_IMPLEMENTATION)
#define GLYPH_IMPLEMENTATION
#endif

#ifdef __cplusplus
extern "C" {
#endif

#include "font_joining.h"

#ifndef GLYPH_MAX_LINE
#if defined(__AVR__)
#define GLYPH_MAX_LINE 64
#else
#define GLYPH_MAX_LINE 200
#endif
#endif
#if GLYPH_MAX_LINE < 1 || GLYPH_MAX_LINE > 254
#error "GLYPH_MAX_LINE must be from 1 to 254"
#endif

/* A line laid out by glyph_layout(), for glyph_draw_laid(): its glyphs and where each stands
 * from the line's right end. Its size is 4 * GLYPH_MAX_LINE + 4 bytes. */
struct glyph_laid_line {
    unsigned short width; /* in pixels */
    unsigned short count; /* glyphs */
    unsigned short glyph[GLYPH_MAX_LINE];
    short x[GLYPH_MAX_LINE]; /* the left of each glyph's bitmap, x_right + x */
};

/* How glyph_draw_box() sets its lines: aligned right (the default), left or centred in the box,
 * and with an ellipsis where the text does not fit. */
#define GLYPH_ALIGN_RIGHT 0u
#define GLYPH_ALIGN_LEFT 1u
#define GLYPH_ALIGN_CENTER 2u
#define GLYPH_ELLIPSIS 4u

GLYPH__DEF int glyph_draw_utf8(const char* text, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_utf8_left(const char* text, int x_left, int y_top,
                                    void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_utf8_spans(const char* text, int x_right, int y_top,
                                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                     void* ctx);
GLYPH__DEF int glyph_draw_pages(unsigned char* buffer, int width, int height, const char* text, int x_right,
                                int y_top);
GLYPH__DEF int glyph_text_width(const char* text);
GLYPH__DEF int glyph_draw_1256(const char* text, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_1256_left(const char* text, int x_left, int y_top,
                                    void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_1256_spans(const char* text, int x_right, int y_top,
                                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                     void* ctx);
GLYPH__DEF int glyph_text_width_1256(const char* text);
GLYPH__DEF int glyph_line_height(void);
GLYPH__DEF int glyph_draw_string(int id, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                                 void* ctx);
GLYPH__DEF int glyph_draw_string_spans(int id, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx);
GLYPH__DEF int glyph_string_width(int id);

/* A box of text. */
GLYPH__DEF size_t glyph_draw_box(const char* text, int x_left, int y_top, int width, int height,
                                 unsigned flags, void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF size_t glyph_draw_box_spans(const char* text, int x_left, int y_top, int width, int height,
                                       unsigned flags,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx);
GLYPH__DEF int glyph_box_height(const char* text, int width, unsigned flags);
GLYPH__DEF size_t glyph_draw_pages_box(unsigned char* buffer, int width, int height, const char* text,
                                       int x_left, int y_top, int box_width, int box_height, unsigned flags);
GLYPH__DEF size_t glyph_line_break(const char* text, int width);
GLYPH__DEF size_t glyph_draw_box_1256(const char* text, int x_left, int y_top, int width, int height,
                                      unsigned flags, void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF size_t glyph_draw_box_spans_1256(const char* text, int x_left, int y_top, int width, int height,
                                            unsigned flags,
                                            void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                            void* ctx);
GLYPH__DEF int glyph_box_height_1256(const char* text, int width, unsigned flags);
GLYPH__DEF size_t glyph_line_break_1256(const char* text, int width);

/* How far a line's ink reaches past its advance box. */
GLYPH__DEF int glyph_ink_box(const char* text, int* left, int* right);
GLYPH__DEF int glyph_ink_box_1256(const char* text, int* left, int* right);

/* A line shaped once and drawn many times. */
GLYPH__DEF int glyph_layout(const char* text, struct glyph_laid_line* line);
GLYPH__DEF int glyph_layout_1256(const char* text, struct glyph_laid_line* line);
GLYPH__DEF int glyph_draw_laid(const struct glyph_laid_line* line, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx);

/* The text in program memory (a PGM_P on AVR). */
GLYPH__DEF int glyph_draw_utf8_P(const char* text, int x_right, int y_top,
                                 void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_utf8_left_P(const char* text, int x_left, int y_top,
                                      void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_text_width_P(const char* text);
GLYPH__DEF int glyph_draw_1256_P(const char* text, int x_right, int y_top,
                                 void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_draw_1256_left_P(const char* text, int x_left, int y_top,
                                      void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_text_width_1256_P(const char* text);
GLYPH__DEF int glyph_draw_utf8_spans_P(const char* text, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx);
GLYPH__DEF int glyph_draw_1256_spans_P(const char* text, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx);
GLYPH__DEF int glyph_draw_pages_P(unsigned char* buffer, int width, int height, const char* text, int x_right,
                                  int y_top);
GLYPH__DEF size_t glyph_draw_box_P(const char* text, int x_left, int y_top, int width, int height,
                                   unsigned flags, void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_box_height_P(const char* text, int width, unsigned flags);
GLYPH__DEF size_t glyph_line_break_P(const char* text, int width);
GLYPH__DEF size_t glyph_draw_box_1256_P(const char* text, int x_left, int y_top, int width, int height,
                                        unsigned flags, void (*plot)(int x, int y, void* ctx), void* ctx);
GLYPH__DEF int glyph_box_height_1256_P(const char* text, int width, unsigned flags);
GLYPH__DEF size_t glyph_line_break_1256_P(const char* text, int width);

GLYPH__DEF int glyph_form(unsigned char prev, unsigned char cur, unsigned char next);
GLYPH__DEF size_t glyph_shape(const char* text, struct glyph_pair* pairs, size_t capacity);
GLYPH__DEF const unsigned char* glyph_bitmap(unsigned char code, int form);
GLYPH__DEF int glyph_bitmap_width(const unsigned char* bitmap);
GLYPH__DEF int glyph_bitmap_height(const unsigned char* bitmap);
GLYPH__DEF int glyph_pixel(const unsigned char* bitmap, int x, int y);

#ifdef __cplusplus
}

/* F("...") of Arduino's cores: text in program memory, given as this type (C++ linkage, also
 * where the header is included inside extern "C"). */
extern "C++" {
class __FlashStringHelper;

#define GLYPH__FLASH_DRAW(name)                                                                              \
    inline int name(const __FlashStringHelper* text, int x, int y_top,                                       \
                    void (*plot)(int x, int y, void* ctx), void* ctx) {                                      \
        return name(reinterpret_cast<const char*>(text), x, y_top, plot, ctx);                               \
    }
#define GLYPH__FLASH_WIDTH(name)                                                                             \
    inline int name(const __FlashStringHelper* text) {                                                       \
        return name(reinterpret_cast<const char*>(text));                                                    \
    }
GLYPH__FLASH_DRAW(glyph_draw_utf8_P)
GLYPH__FLASH_DRAW(glyph_draw_utf8_left_P)
GLYPH__FLASH_WIDTH(glyph_text_width_P)
GLYPH__FLASH_DRAW(glyph_draw_1256_P)
GLYPH__FLASH_DRAW(glyph_draw_1256_left_P)
GLYPH__FLASH_WIDTH(glyph_text_width_1256_P)
#define GLYPH__FLASH_BOX(name)                                                                               \
    inline size_t name(const __FlashStringHelper* text, int x_left, int y_top, int width, int height,        \
                       unsigned flags, void (*plot)(int x, int y, void* ctx), void* ctx) {                   \
        return name(reinterpret_cast<const char*>(text), x_left, y_top, width, height, flags, plot, ctx);    \
    }
#define GLYPH__FLASH_BOX_HEIGHT(name)                                                                        \
    inline int name(const __FlashStringHelper* text, int width, unsigned flags) {                            \
        return name(reinterpret_cast<const char*>(text), width, flags);                                      \
    }
#define GLYPH__FLASH_LINE_BREAK(name)                                                                        \
    inline size_t name(const __FlashStringHelper* text, int width) {                                         \
        return name(reinterpret_cast<const char*>(text), width);                                             \
    }
#define GLYPH__FLASH_SPANS(name)                                                                             \
    inline int name(const __FlashStringHelper* text, int x_right, int y_top,                                 \
                    void (*span)(int x, int y, int count, unsigned alpha, void* ctx), void* ctx) {           \
        return name(reinterpret_cast<const char*>(text), x_right, y_top, span, ctx);                         \
    }
GLYPH__FLASH_SPANS(glyph_draw_utf8_spans_P)
GLYPH__FLASH_SPANS(glyph_draw_1256_spans_P)
inline int glyph_draw_pages_P(unsigned char* buffer, int width, int height, const __FlashStringHelper* text,
                              int x_right, int y_top) {
    return glyph_draw_pages_P(buffer, width, height, reinterpret_cast<const char*>(text), x_right, y_top);
}
GLYPH__FLASH_BOX(glyph_draw_box_P)
GLYPH__FLASH_BOX_HEIGHT(glyph_box_height_P)
GLYPH__FLASH_LINE_BREAK(glyph_line_break_P)
GLYPH__FLASH_BOX(glyph_draw_box_1256_P)
GLYPH__FLASH_BOX_HEIGHT(glyph_box_height_1256_P)
GLYPH__FLASH_LINE_BREAK(glyph_line_break_1256_P)
#undef GLYPH__FLASH_DRAW
#undef GLYPH__FLASH_WIDTH
#undef GLYPH__FLASH_BOX
#undef GLYPH__FLASH_SPANS
#undef GLYPH__FLASH_BOX_HEIGHT
#undef GLYPH__FLASH_LINE_BREAK
}
#endif

#endif /* GLYPH_FONT_H */

/* Display libraries. Each part below is compiled only where the program has included that
 * library before this header (its own include guard says so), or defines GLYPH_WITH_... first;
 * a file that included this header earlier includes it again after the library. They draw
 * through the span routine, so every run of ink is one call of the library's horizontal line,
 * clipped to the display first; in a font of more bits a pixel is ink from alpha 128 on. */

#if ((defined(_ADAFRUIT_GFX_H) || defined(GLYPH_WITH_ADAFRUIT_GFX)) && defined(__cplusplus)) ||              \
    defined(U8G2_H) || defined(GLYPH_WITH_U8G2)
#ifndef GLYPH__RUNS_DEFINED
#define GLYPH__RUNS_DEFINED
/* The box routine's pixels gathered into runs: it gives each glyph's pixels row by row, left to
 * right, so a pixel just right of the run before it in its row lengthens that run. */
struct glyph__runs {
    void (*span)(int x, int y, int count, unsigned alpha, void* ctx);
    void* ctx;
    int x, y, count;
};

static inline void glyph__runs_flush(struct glyph__runs* runs) {
    if (runs->count > 0)
        runs->span(runs->x, runs->y, runs->count, 255, runs->ctx);
    runs->count = 0;
}

static inline void glyph__runs_plot(int x, int y, void* ctx) {
    struct glyph__runs* runs = (struct glyph__runs*)ctx;
    if (runs->count > 0 && y == runs->y && x == runs->x + runs->count) {
        ++runs->count;
        return;
    }
    glyph__runs_flush(runs);
    runs->x = x;
    runs->y = y;
    runs->count = 1;
}

/* A run of ink clipped to a display of width x height, ink from alpha 128 on: whether any of
 * it is left to draw. */
static inline int glyph__clip_run(int* x, int y, int* count, unsigned alpha, int width, int height) {
    if (alpha < 128 || y < 0 || y >= height)
        return 0;
    if (*x < 0) {
        *count += *x;
        *x = 0;
    }
    if (*count > width - *x)
        *count = width - *x;
    return *count > 0;
}

static inline size_t glyph__box_runs(const char* text, int x_left, int y_top, int width, int height,
                                     unsigned flags,
                                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                     void* ctx) {
    struct glyph__runs runs;
    size_t next;
    runs.span = span;
    runs.ctx = ctx;
    runs.x = runs.y = runs.count = 0;
    next = glyph_draw_box(text, x_left, y_top, width, height, flags, glyph__runs_plot, &runs);
    glyph__runs_flush(&runs);
    return next;
}
#endif
#endif

#if (defined(_ADAFRUIT_GFX_H) || defined(GLYPH_WITH_ADAFRUIT_GFX)) && defined(__cplusplus) &&                \
    !defined(GLYPH__GFX_ADAPTER)
#define GLYPH__GFX_ADAPTER
#include <stdint.h>
/* An Adafruit-GFX-style display object (Adafruit_GFX and the classes built on it, or any class
 * with width(), height(), startWrite(), writeFastHLine(x, y, w, color) and endWrite()):
 *     glyph_draw_gfx(display, "سلام", display.width(), 0, ST77XX_WHITE);
 * draws the line in that colour, its right end at x_right, every run through writeFastHLine
 * between one startWrite() and endWrite(); returns its width. The display draws as it does
 * (into its buffer until display() on an SSD1306, on the glass at once on a TFT). */
template <class Display> struct glyph__gfx_target {
    Display* display;
    int width, height;
    uint16_t color;
};

template <class Display> void glyph__gfx_span(int x, int y, int count, unsigned alpha, void* ctx) {
    const glyph__gfx_target<Display>* t = static_cast<const glyph__gfx_target<Display>*>(ctx);
    if (glyph__clip_run(&x, y, &count, alpha, t->width, t->height))
        t->display->writeFastHLine((int16_t)x, (int16_t)y, (int16_t)count, t->color);
}

template <class Display>
int glyph_draw_gfx(Display& display, const char* text, int x_right, int y_top, uint16_t color) {
    glyph__gfx_target<Display> target = {&display, (int)display.width(), (int)display.height(), color};
    int width;
    display.startWrite();
    width = glyph_draw_utf8_spans(text, x_right, y_top, glyph__gfx_span<Display>, &target);
    display.endWrite();
    return width;
}

template <class Display>
int glyph_draw_gfx(Display* display, const char* text, int x_right, int y_top, uint16_t color) {
    return glyph_draw_gfx(*display, text, x_right, y_top, color);
}

/* The box form: glyph_draw_box()'s paragraphs in the box of width x height whose top left is
 * (x_left, y_top), with its flags (GLYPH_ALIGN_..., GLYPH_ELLIPSIS), in that colour; returns
 * where the text not drawn starts, as glyph_draw_box() does. */
template <class Display>
size_t glyph_draw_gfx_box(Display& display, const char* text, int x_left, int y_top, int width, int height,
                          unsigned flags, uint16_t color) {
    glyph__gfx_target<Display> target = {&display, (int)display.width(), (int)display.height(), color};
    size_t next;
    display.startWrite();
    next = glyph__box_runs(text, x_left, y_top, width, height, flags, glyph__gfx_span<Display>, &target);
    display.endWrite();
    return next;
}

template <class Display>
size_t glyph_draw_gfx_box(Display* display, const char* text, int x_left, int y_top, int width, int height,
                          unsigned flags, uint16_t color) {
    return glyph_draw_gfx_box(*display, text, x_left, y_top, width, height, flags, color);
}
#endif

#if (defined(U8G2_H) || defined(GLYPH_WITH_U8G2)) && !defined(GLYPH__U8G2_ADAPTER)
#define GLYPH__U8G2_ADAPTER
/* A u8g2-style display (its u8g2_t, or in C++ the display object):
 *     u8g2_FirstPage(&u8g2);
 *     do {
 *         glyph_draw_u8g2(&u8g2, "سلام", u8g2_GetDisplayWidth(&u8g2), 0);
 *     } while (u8g2_NextPage(&u8g2));
 * draws the line in the current draw colour (u8g2_SetDrawColor), its right end at x_right,
 * every run through u8g2_DrawHLine; returns its width. In full-buffer mode call it once before
 * u8g2_SendBuffer(); in page mode call it in the page loop, as every drawing is: each page gets
 * the rows that fall on it, and a page the line does not reach only measures it. */
struct glyph__u8g2_target {
    u8g2_t* u8g2;
    int width, height;
};

static inline void glyph__u8g2_span(int x, int y, int count, unsigned alpha, void* ctx) {
    const struct glyph__u8g2_target* t = (const struct glyph__u8g2_target*)ctx;
    if (glyph__clip_run(&x, y, &count, alpha, t->width, t->height))
        u8g2_DrawHLine(t->u8g2, (u8g2_uint_t)x, (u8g2_uint_t)y, (u8g2_uint_t)count);
}

static inline int glyph_draw_u8g2(u8g2_t* u8g2, const char* text, int x_right, int y_top) {
    struct glyph__u8g2_target target;
    target.u8g2 = u8g2;
    target.width = (int)u8g2_GetDisplayWidth(u8g2);
    target.height = (int)u8g2_GetDisplayHeight(u8g2);
#ifdef U8G2_WITH_INTERSECTION
    {
        /* the rows of the line box on the display, against the page being drawn */
        const int top = y_top < 0 ? 0 : y_top;
        const int bottom =
            y_top > target.height - glyph_line_height() ? target.height : y_top + glyph_line_height();
        if (top >= bottom ||
            !u8g2_IsIntersection(u8g2, 0, (u8g2_uint_t)top, (u8g2_uint_t)target.width, (u8g2_uint_t)bottom))
            return glyph_text_width(text);
    }
#endif
    return glyph_draw_utf8_spans(text, x_right, y_top, glyph__u8g2_span, &target);
}

/* A line laid out once with glyph_layout(), drawn in every page of the page loop without being
 * shaped again; returns its width. */
static inline int glyph_draw_u8g2_laid(u8g2_t* u8g2, const struct glyph_laid_line* line, int x_right,
                                       int y_top) {
    struct glyph__u8g2_target target;
    struct glyph__runs runs;
    int width;
    target.u8g2 = u8g2;
    target.width = (int)u8g2_GetDisplayWidth(u8g2);
    target.height = (int)u8g2_GetDisplayHeight(u8g2);
#ifdef U8G2_WITH_INTERSECTION
    {
        const int top = y_top < 0 ? 0 : y_top;
        const int bottom =
            y_top + glyph_line_height() > target.height ? target.height : y_top + glyph_line_height();
        if (line != NULL &&
            (top >= bottom ||
             !u8g2_IsIntersection(u8g2, 0, (u8g2_uint_t)top, (u8g2_uint_t)target.width, (u8g2_uint_t)bottom)))
            return line->width;
    }
#endif
    runs.span = glyph__u8g2_span;
    runs.ctx = &target;
    runs.x = runs.y = runs.count = 0;
    width = glyph_draw_laid(line, x_right, y_top, glyph__runs_plot, &runs);
    glyph__runs_flush(&runs);
    return width;
}

/* The box form, as glyph_draw_box() lays its text out, in the current draw colour; returns where
 * the text not drawn starts. */
static inline size_t glyph_draw_u8g2_box(u8g2_t* u8g2, const char* text, int x_left, int y_top, int width,
                                         int height, unsigned flags) {
    struct glyph__u8g2_target target;
    target.u8g2 = u8g2;
    target.width = (int)u8g2_GetDisplayWidth(u8g2);
    target.height = (int)u8g2_GetDisplayHeight(u8g2);
    return glyph__box_runs(text, x_left, y_top, width, height, flags, glyph__u8g2_span, &target);
}

#if defined(U8G2LIB_HH) && defined(__cplusplus)
inline int glyph_draw_u8g2(U8G2& display, const char* text, int x_right, int y_top) {
    return glyph_draw_u8g2(display.getU8g2(), text, x_right, y_top);
}
inline size_t glyph_draw_u8g2_box(U8G2& display, const char* text, int x_left, int y_top, int width,
                                  int height, unsigned flags) {
    return glyph_draw_u8g2_box(display.getU8g2(), text, x_left, y_top, width, height, flags);
}
inline int glyph_draw_u8g2_laid(U8G2& display, const struct glyph_laid_line* line, int x_right, int y_top) {
    return glyph_draw_u8g2_laid(display.getU8g2(), line, x_right, y_top);
}
#endif
#endif
