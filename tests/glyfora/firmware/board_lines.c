/* Draws a set of lines with the firmware font of FONT_HEADER into a frame buffer and prints each
 * as text art: a line "width height", then the rows of the line box, '#' for ink and '.' for none.
 * The same file runs on the computer and, printing over semihosting, on a Cortex-M board in qemu. */
#define GLYPH_IMPLEMENTATION
#include FONT_HEADER

#include <stdio.h>
#include <string.h>

#define WIDTH 240
#define HEIGHT 64

static const char* const lines[] = {
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7", /* سلام دنیا */
    /* کتاب‌های فارسی را می‌خوانم. */
    "\xda\xa9\xd8\xaa\xd8\xa7\xd8\xa8\xe2\x80\x8c\xd9\x87\xd8\xa7\xdb\x8c \xd9\x81\xd8\xa7\xd8\xb1\xd8\xb3"
    "\xdb\x8c \xd8\xb1\xd8\xa7 \xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae\xd9\x88\xd8\xa7\xd9\x86\xd9\x85.",
    /* لطفاً ساعت 10:30 بیایید! */
    "\xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b \xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa 10:30 \xd8\xa8\xdb\x8c\xd8"
    "\xa7\xdb\x8c\xdb\x8c\xd8\xaf!",
    /* قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟ */
    "\xd9\x82\xdb\x8c\xd9\x85\xd8\xaa \xdb\xb1\xdb\xb2\xd9\xab\xdb\xb5\xd9\xaa \xda\xa9\xd9\x85\xd8\xaa"
    "\xd8\xb1 \xd8\xb4\xd8\xaf\xd8\x9b \xd8\xae\xd9\x88\xd8\xa8 \xd8\xa7\xd8\xb3\xd8\xaa\xd8\x9f",
    /* «لاله» و «بلال» در باغ (۱۴۰۳) */
    "\xc2\xab\xd9\x84\xd8\xa7\xd9\x84\xd9\x87\xc2\xbb \xd9\x88 \xc2\xab\xd8\xa8\xd9\x84\xd8\xa7\xd9\x84"
    "\xc2\xbb \xd8\xaf\xd8\xb1 \xd8\xa8\xd8\xa7\xd8\xba (\xdb\xb1\xdb\xb4\xdb\xb0\xdb\xb3)",
    /* a box for every byte that is not UTF-8, and a line wider than the frame */
    "\xd8 \xff\xfe Qt 6",
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 "
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 "
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
};

static unsigned char frame[HEIGHT][WIDTH];

static void plot(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT)
        frame[y][x] = 1;
}

int main(void) {
    unsigned i;
    int x, y;
    for (i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
        const int height = glyph_line_height() < HEIGHT ? glyph_line_height() : HEIGHT;
        int width;
        memset(frame, 0, sizeof frame);
        width = glyph_draw_utf8(lines[i], WIDTH - 1, 0, plot, NULL);
        printf("%d %d\n", width, height);
        for (y = 0; y < height; ++y) {
            for (x = 0; x < WIDTH; ++x)
                putchar(frame[y][x] ? '#' : '.');
            putchar('\n');
        }
    }
    return 0;
}
