/* The synthetic font's header compiled as C, with its routines and tables, and the layout's
 * glyph-by-glyph entry point opened to the tests. */
#define GLYPH_IMPLEMENTATION
#define GLYPH__REPORT_PLACES
#include "sample_layout.h"
#include "sample_font.h"

struct sample_forward {
    void (*placed)(const struct sample_placed*, void*);
    void* ctx;
};

static void sample_forward_placed(const struct glyph__placed* where, void* ctx) {
    const struct sample_forward* forward = (const struct sample_forward*)ctx;
    struct sample_placed out;
    out.code = where->code;
    out.code2 = where->code2;
    out.form = where->form;
    out.level = where->level;
    out.x = where->x;
    out.y = where->y;
    out.glyph = where->glyph;
    forward->placed(&out, forward->ctx);
}

int sample_layout(const char* text, int is1256, int x_right,
                  void (*placed)(const struct sample_placed*, void*), void* ctx) {
    struct sample_forward forward;
    forward.placed = placed;
    forward.ctx = ctx;
    return glyph__draw(text, is1256, x_right, 0, 0, NULL, &forward, sample_forward_placed);
}
