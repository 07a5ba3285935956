/* Text in program memory is drawn and measured as the same text in RAM. Compiled as C and C++,
 * on the host and for AVR, with Arduino's type names declared before the header (which must
 * shadow none of them), and F("...") as Arduino's cores define it. Returns 0 when all agree. */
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

static void sum(int x, int y, void* ctx) {
    *(long*)ctx += 1 + x * 7L + y * 131L;
}

int main(void) {
    long ram = 0, flash = 0, ram1256 = 0, flash1256 = 0;
    const int width = glyph_draw_utf8(LINE, 100, 3, sum, &ram);
    const int width1256 = glyph_draw_1256(LINE1256, 90, 0, sum, &ram1256);
    int same = glyph_draw_utf8_P(TEXT(LINE), 100, 3, sum, &flash) == width && flash == ram && ram != 0;
    same = same && glyph_text_width_P(TEXT(LINE)) == width;
    same = same && glyph_draw_1256_P(TEXT(LINE1256), 90, 0, sum, &flash1256) == width1256;
    same = same && flash1256 == ram1256 && glyph_text_width_1256_P(TEXT(LINE1256)) == width1256;
    ram = flash = ram1256 = flash1256 = 0;
    glyph_draw_utf8_left(LINE, 5, 3, sum, &ram);
    glyph_draw_1256_left(LINE1256, 5, 3, sum, &ram1256);
    same = same && glyph_draw_utf8_left_P(TEXT(LINE), 5, 3, sum, &flash) == width && flash == ram;
    same = same && glyph_draw_1256_left_P(TEXT(LINE1256), 5, 3, sum, &flash1256) == width1256;
    same = same && flash1256 == ram1256;
    return same ? 0 : 1;
}
