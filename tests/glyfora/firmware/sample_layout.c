/* The synthetic font's header compiled as C, with its routines and tables, and its layout walked
 * glyph by glyph for the tests. */
#define GLYPH_IMPLEMENTATION
#include "sample_layout.h"
#include "sample_font.h"

int sample_layout(const char* text, int is1256, int x_right,
                  void (*placed)(const struct sample_placed*, void*), void* ctx) {
    struct glyph__item items[GLYPH_MAX_LINE];
    const int n = glyph__shape_line(text, is1256, items);
    struct glyph__walker w;
    struct glyph__put put;
    glyph__start_walk(&w, items, n, x_right, 0, 0);
    while (glyph__next_glyph(&w, &put)) {
        const int box = put.g == GLYPH__BOX_GLYPH, ligature = (put.item->form & GLYPH__LIGATURE) != 0;
        struct sample_placed out;
        out.code = box ? 0 : glyph__code_of(put.drawn);
        out.code2 =
            !box && ligature ? glyph__code_of(GLYPH__READ_CHAR(&glyph__lig_alef[put.item->form >> 5])) : 0;
        out.form = put.item->form & GLYPH__FORM_MASK;
        out.level = w.level;
        out.x = put.x;
        out.y = put.y;
        out.glyph = put.g;
        placed(&out, ctx);
    }
    return (int)((w.used + 63) >> 6);
}
