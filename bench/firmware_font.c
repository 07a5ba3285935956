/* The synthetic font's firmware header, compiled as C for the benchmark. */
#define GLYPH_IMPLEMENTATION
#include "sample_font.h"
