/* The synthetic font once more in each padded packing, each under its own prefix, all in one
 * program beside the dense one. */
#define RLSB_IMPLEMENTATION
#include "rlsb_font.h"
#define RMSB_IMPLEMENTATION
#include "rmsb_font.h"
#define PLSB_IMPLEMENTATION
#include "plsb_font.h"
#define PMSB_IMPLEMENTATION
#include "pmsb_font.h"
