/* The synthetic font once more in each padded packing and antialiased at 2, 4 and 8 bits a
 * pixel, each under its own prefix, all in one program beside the dense one. */
#define RLSB_IMPLEMENTATION
#include "rlsb_font.h"
#define RMSB_IMPLEMENTATION
#include "rmsb_font.h"
#define PLSB_IMPLEMENTATION
#include "plsb_font.h"
#define PMSB_IMPLEMENTATION
#include "pmsb_font.h"
#define AA4_IMPLEMENTATION
#include "aa4_font.h"
#define AA2_IMPLEMENTATION
#include "aa2_font.h"
#define AA8_IMPLEMENTATION
#include "aa8_font.h"
