/* What the layout of a compiled firmware header placed, glyph by glyph, for the tests. */
#ifndef SAMPLE_LAYOUT_H
#define SAMPLE_LAYOUT_H

#ifdef __cplusplus
extern "C" {
#endif

struct sample_placed {
    unsigned long code;  /* the character drawn, after mirroring; 0 for the hollow box */
    unsigned long code2; /* the alef of a lam-alef ligature, else 0 */
    int form, level, x, y, glyph;
};

/* Lays out one line of the synthetic font (UTF-8, or Windows-1256 when is1256), its right edge at
 * x_right and its top at row 0, calling placed for every glyph from the right; returns the width. */
int sample_layout(const char* text, int is1256, int x_right,
                  void (*placed)(const struct sample_placed*, void*), void* ctx);

#ifdef __cplusplus
}
#endif

#endif
