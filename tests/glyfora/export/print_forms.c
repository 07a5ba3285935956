/* Reads Windows-1256 lines from standard input and prints, for each, the forms glyph_shape
 * chooses: "code:form" for every character, upper-case hexadecimal codes, blank-separated. */
#include <stdio.h>
#include <string.h>

#include GLYPH_SOURCE

int main(void) {
    char line[256];
    struct glyph_pair pairs[sizeof line];
    while (fgets(line, sizeof line, stdin) != NULL) {
        size_t count, i;
        line[strcspn(line, "\n")] = '\0';
        count = glyph_shape(line, pairs, sizeof pairs / sizeof pairs[0]);
        for (i = 0; i < count; ++i)
            printf(i == 0 ? "%02X:%d" : " %02X:%d", (unsigned)pairs[i].code, pairs[i].form);
        printf("\n");
    }
    return 0;
}
