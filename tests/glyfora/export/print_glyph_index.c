/* Prints every form the generated glyph index points at, one line each: its label, then its
 * bytes in upper-case hexadecimal, separated by commas, as the BASIC data line lists them. */
#include <stdio.h>

#include GLYPH_SOURCE

int main(void) {
    int code, form;
    size_t i;
    for (code = 0; code < 256; ++code) {
        for (form = 0; form < 4; ++form) {
            const unsigned char* glyph = glyph_index[code][form];
            size_t count;
            if (glyph == NULL)
                continue;
            count = 2 + (size_t)glyph[1] * (((size_t)glyph[0] + 7) / 8);
            printf("glyph_%02X_%d:", code, form + 1);
            for (i = 0; i < count; ++i)
                printf(i == 0 ? "%02X" : ",%02X", (unsigned)glyph[i]);
            printf("\n");
        }
    }
    return 0;
}
