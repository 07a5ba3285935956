/* The routines of runtime_font.h: each call goes to the build of the font's packing. */
#include "firmware/runtime_font.h"

/* Pasting n into the names gives each packing its own pair of functions:
   GLYFORA_RUNTIME_PACKING(2) declares glyfora_rt2__runtime_draw_utf8 and
   glyfora_rt2__runtime_text_width. The prototypes are spelled out here, so a changed parameter in
   one of those builds has to be changed here too; a C compiler does not compare declarations
   across source files. */
#define GLYFORA_RUNTIME_PACKING(n)                                                                           \
    int glyfora_rt##n##__runtime_draw_utf8(const struct glyfora_runtime_font* font, const char* text,        \
                                           int x_right, int y_top, glyfora_runtime_plot plot, void* ctx);    \
    int glyfora_rt##n##__runtime_text_width(const struct glyfora_runtime_font* font, const char* text);
/* A number added here also needs a case in both switches below, or its text measures 0 and draws
   nothing. */
GLYFORA_RUNTIME_PACKING(0)
GLYFORA_RUNTIME_PACKING(1)
GLYFORA_RUNTIME_PACKING(2)
GLYFORA_RUNTIME_PACKING(3)
GLYFORA_RUNTIME_PACKING(4)

int glyfora_runtime_draw_utf8(const struct glyfora_runtime_font* font, const char* text, int x_right,
                              int y_top, glyfora_runtime_plot plot, void* ctx) {
    switch (font->packing) {
    case 0:
        return glyfora_rt0__runtime_draw_utf8(font, text, x_right, y_top, plot, ctx);
    case 1:
        return glyfora_rt1__runtime_draw_utf8(font, text, x_right, y_top, plot, ctx);
    case 2:
        return glyfora_rt2__runtime_draw_utf8(font, text, x_right, y_top, plot, ctx);
    case 3:
        return glyfora_rt3__runtime_draw_utf8(font, text, x_right, y_top, plot, ctx);
    case 4:
        return glyfora_rt4__runtime_draw_utf8(font, text, x_right, y_top, plot, ctx);
    /* For any other packing, plot is never called and the result is 0. */
    default:
        return 0;
    }
}

int glyfora_runtime_text_width(const struct glyfora_runtime_font* font, const char* text) {
    switch (font->packing) {
    case 0:
        return glyfora_rt0__runtime_text_width(font, text);
    case 1:
        return glyfora_rt1__runtime_text_width(font, text);
    case 2:
        return glyfora_rt2__runtime_text_width(font, text);
    case 3:
        return glyfora_rt3__runtime_text_width(font, text);
    case 4:
        return glyfora_rt4__runtime_text_width(font, text);
    /* The same fallback as in drawing, so width and drawing agree that there is no text. */
    default:
        return 0;
    }
}

/* Needs no switch on the packing, as it reads two plain fields. The descent is added, so it must
   be a positive depth: 12 and 4 give 16. */
int glyfora_runtime_line_height(const struct glyfora_runtime_font* font) {
    return font->ascent + font->descent;
}
