/* The firmware font's routines compiled into the desktop programs, running on tables made at run
 * time: the same C as the header holds (font_api.h, font_impl.c), with every table a pointer
 * into the arrays below and every constant a field, so that the window draws a font exactly as
 * the chip will before any header is written. They are built for the dense packing (the
 * header's default), whose pixels the padded packings draw too. */
#ifndef GLYFORA_RUNTIME_FONT_H
#define GLYFORA_RUNTIME_FONT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A font's tables and constants in the dense packing, as the header of that font holds them
 * (each table at least one element long, as the header writes an empty table as {0}), in
 * elements at least as wide as the header's. */
struct glyfora_runtime_font {
    const unsigned long* codes;
    const unsigned char* classes;
    const unsigned short* first;
    const unsigned short* odd_char;
    const unsigned char* odd_forms;
    const unsigned short* lig_alef;
    const unsigned short* lig_glyph;
    const unsigned short* mirror_of;
    const unsigned short* mirror_to;
    const unsigned char* mirror_kind;
    const unsigned short* kern_first;
    const unsigned short* kern_second;
    const unsigned short* kern_adjust;
    const unsigned short* mark_base;
    const unsigned short* mark_mark;
    const unsigned short* mark_dx;
    const unsigned char* mark_dy;
    const unsigned char* codes1256;
    const unsigned short* chars1256;
    const unsigned char* records;
    const unsigned char* reach;
    const unsigned short* breaks;
    const unsigned long* bitmap_at;
    const unsigned char* bitmaps;
    const unsigned short* string_first;
    const unsigned short* string_width;
    const unsigned short* string_glyph;
    const unsigned short* string_right;
    const unsigned char* string_dy;

    int ascent, descent, chars, odd_chars, record_bits, advance_bits, width_bits, height_bits, left_bits,
        top_bits, reach_bits, left_min, top_min, glyphs, ligatures, breaks_count, breaks_open, breaks_close,
        breaks_hyphen, mirrors, kerns, marks, codes1256_count, box_glyph, strings, string_bias, string_dy_min;
    unsigned reach_max;
    unsigned short no_char, lam;
    unsigned long yeh;
};

typedef void (*glyfora_runtime_plot)(int x, int y, void* ctx);

/* The routines of the header on this font: a line right to left, its right end at x_right and
 * the top of its line box at y_top; its width; the line box's height. One call at a time. */
int glyfora_runtime_draw_utf8(const struct glyfora_runtime_font* font, const char* text, int x_right,
                              int y_top, glyfora_runtime_plot plot, void* ctx);
/* The text laid out in the box of width x height whose top left is (x_left, y_top), as the
 * header's box routine does (flags as its GLYPH_ALIGN_ and GLYPH_ELLIPSIS); the byte offset
 * where the text not drawn starts. */
size_t glyfora_runtime_draw_box(const struct glyfora_runtime_font* font, const char* text, int x_left,
                                int y_top, int width, int height, unsigned flags, glyfora_runtime_plot plot,
                                void* ctx);
int glyfora_runtime_text_width(const struct glyfora_runtime_font* font, const char* text);
int glyfora_runtime_line_height(const struct glyfora_runtime_font* font);

#ifdef __cplusplus
}
#endif

#endif /* GLYFORA_RUNTIME_FONT_H */
