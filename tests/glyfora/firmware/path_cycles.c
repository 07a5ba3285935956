/* Times each way of drawing a line on an ATmega328P (run in simavr): everyday lines of a display
 * drawn into a 128 x 64 one-bit frame through plot, and straight into a page buffer. Prints, for
 * each way, "PATH cycles C codepoints N": the clock cycles all lines took (Timer1 counting every
 * clock) and how many code points they hold; for spans also "runs R", the runs of ink given. */
#define GLYPH_IMPLEMENTATION
#include FONT_HEADER

#include "chip_clock.h"

#define WIDTH 128
#define HEIGHT 64

static const char* const lines[] = {
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7",  /* سلام دنیا */
    "\xd8\xb3\xd8\xa7\xd8\xb9\xd8\xaa \xdb\xb1\xdb\xb0:\xdb\xb3\xdb\xb0", /* ساعت ۱۰:۳۰ */
    "\xd8\xaf\xd9\x85\xd8\xa7\xdb\x8c \xd9\x87\xd9\x88\xd8\xa7 \xdb\xb2\xdb\xb3 \xd8\xaf\xd8\xb1" /* دمای هوا
                                                                                                     ۲۳ درجه
                                                                                                   */
    "\xd8\xac\xd9\x87",
    "\xd8\xa8\xd8\xa7\xd8\xaa\xd8\xb1\xdb\x8c \xdb\xb8\xdb\xb5\xd9\xaa", /* باتری ۸۵٪ */
    "\xd8\xa7\xd8\xaa\xd8\xb5\xd8\xa7\xd9\x84 \xd8\xa8\xd8\xb1\xd9\x82\xd8\xb1\xd8\xa7\xd8\xb1 \xd8\xb4"
    "\xd8\xaf", /* اتصال برقرار شد */
    "\xd9\x84\xd8\xb7\xd9\x81\xd8\xa7\xd9\x8b \xd8\xb5\xd8\xa8\xd8\xb1 \xda\xa9\xd9\x86\xdb\x8c\xd8\xaf"
    "...",                                                               /* لطفاً صبر کنید... */
    "\xd8\xaa\xd9\x86\xd8\xb8\xdb\x8c\xd9\x85\xd8\xa7\xd8\xaa",          /* تنظیمات */
    "\xd9\x85\xd9\x86\xd9\x88\xdb\x8c \xd8\xa7\xd8\xb5\xd9\x84\xdb\x8c", /* منوی اصلی */
};
#define LINES (sizeof lines / sizeof lines[0])

/* the frame, a row after another, and then the page buffer, in the same 1 KB */
static unsigned char frame[WIDTH * HEIGHT / 8];

static void set_pixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
        frame[y * (WIDTH / 8) + x / 8] |= (unsigned char)(1u << (x % 8));
}

static unsigned long runs;
static void count_run(int x, int y, int count, unsigned alpha, void* ctx) {
    (void)x;
    (void)y;
    (void)count;
    (void)alpha;
    (void)ctx;
    ++runs;
}

static unsigned long code_points(void) {
    unsigned long n = 0;
    unsigned i;
    for (i = 0; i < LINES; ++i) {
        const char* s;
        for (s = lines[i]; *s; ++s)
            if ((*s & 0xC0) != 0x80)
                ++n;
    }
    return n;
}

static void report(const char* path, unsigned long cycles) {
    put_text(path);
    put_text(" cycles ");
    put_number(cycles);
    put_text(" codepoints ");
    put_number(code_points());
    put('\n');
}

int main(void) {
    unsigned long cycles;
    unsigned i;
    serial_start();

    start_clock();
    for (i = 0; i < LINES; ++i)
        glyph_draw_utf8(lines[i], WIDTH - 1, (int)(i % 3) * 20, set_pixel, 0);
    cycles = stop_clock();
    report("plot", cycles);

    start_clock();
    for (i = 0; i < LINES; ++i)
        glyph_draw_pages(frame, WIDTH, HEIGHT, lines[i], WIDTH - 1, (int)(i % 3) * 20);
    cycles = stop_clock();
    report("pages", cycles);

    start_clock();
    for (i = 0; i < LINES; ++i)
        glyph_draw_utf8_spans(lines[i], WIDTH - 1, (int)(i % 3) * 20, count_run, 0);
    cycles = stop_clock();
    report("spans", cycles);
    put_text("runs ");
    put_number(runs);
    put('\n');

    start_clock();
    for (i = 0; i < LINES; ++i)
        glyph_text_width(lines[i]);
    cycles = stop_clock();
    report("width", cycles);

    end_simulation();
    return 0;
}
