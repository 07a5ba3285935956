/* Pages a long Persian text through a 128 x 64 one-bit display, as a message screen of firmware
 * does: each page is a box of text that fills the display, right-aligned, and the next page starts
 * where the last one ended, two seconds later. Each page is printed as text art, a row a line
 * between bars, after a line "page N". The same file runs on an ATmega328P, printing over its
 * UART, and on a computer, printing to the terminal.
 *
 * Make the font (with the Latin letters of the text) and build, on the computer:
 *     glyfora-export --font Nazli --format c --px 12 --letters ArduinoLCDUSB -o font.h
 *     cc -Wall -I. paging.c -o paging && ./paging
 * and for the chip (run it in simavr, or flash it and read the UART at 1 Mbaud):
 *     avr-gcc -mmcu=atmega328p -DF_CPU=16000000UL -Os -I. paging.c -o paging.elf
 *     simavr -m atmega328p -f 16000000 paging.elf
 * The text stays in program memory (drawn with glyph_draw_box_P), so that it takes no RAM. On the
 * chip each page is followed by the cycles drawing it took ("page N cycles C", Timer1 counting the
 * clock), and the last by the most stack the program used ("stack S", found by painting the free
 * RAM first). PAGE_MS sets the pause between pages (-DPAGE_MS=0: none). */
#if !defined(__AVR__) && !defined(_POSIX_C_SOURCE)
#define _POSIX_C_SOURCE 200809L /* nanosleep */
#endif
#define GLYPH_IMPLEMENTATION
#ifndef FONT_HEADER
#define FONT_HEADER "font.h"
#endif
#include FONT_HEADER

#define WIDTH 128
#define HEIGHT 64
#ifndef PAGE_MS
#define PAGE_MS 2000
#endif

/* (one piece of text a line, as the formatter would cut them at its column limit) */
// clang-format off
static const char text[] GLYPH_MEM =
    "این دستگاه کوچک هر روز ساعت ۰۶:۳۰ بیدار "
    "می‌شود و دمای هوا، رطوبت و فشار را اندازه "
    "می‌گیرد. نتیجه‌ها روی یک نمایشگر LCD با ۱۲۸ "
    "در ۶۴ نقطه نشان داده می‌شوند و هر دو ثانیه "
    "صفحهٔ بعدی می‌آید. برنامهٔ آن با Arduino "
    "نوشته شده و فقط ۲ کیلوبایت حافظه دارد، پس هر "
    "بایت ارزشمند است.\n"
    "دیروز دما به ۳۲٫۵ درجه رسید و رطوبت ۴۵٪ بود؛ "
    "امروز هوا خنک‌تر است. اگر باتری کمتر از ۲۰٪ "
    "شود، دستگاه هشدار می‌دهد و از کاربر می‌خواهد "
    "آن را به USB وصل کند. لطفاً پیش از "
    "جابه‌جایی، دستگاه را خاموش کنید.\n"
    "کتاب‌هایی که دربارهٔ الکترونیک خوانده‌ام "
    "می‌گویند ساده‌ترین راه همیشه بهترین راه "
    "نیست، اما برای یک نمایشگر کوچک، خوانایی متن "
    "از هر چیز مهم‌تر است. حروف فارسی به هم "
    "می‌چسبند، «لا» از دو حرف ساخته می‌شود و "
    "نیم‌فاصله میان «می» و فعل می‌نشیند تا "
    "واژه‌ها درست دیده شوند.\n"
    "گزارش هفتگی: شنبه ۱۸ درجه، یکشنبه ۲۱ درجه، "
    "دوشنبه ۱۹٫۵ درجه و سه‌شنبه ۲۲ درجه. بیشترین "
    "باد در ساعت 10:45 ثبت شد و سرعت آن به ۳۵ "
    "کیلومتر در ساعت رسید. بارش باران در این هفته "
    "۱۲ میلی‌متر بود که از میانگین سال‌های گذشته "
    "کمتر است.\n"
    "برای نصب، دستگاه را در جایی دور از آفتاب "
    "مستقیم بگذارید و آن را با دو پیچ به دیوار "
    "ببندید. حسگر دما باید دست‌کم ۱٫۵ متر بالاتر "
    "از زمین باشد. پس از روشن کردن، چند دقیقه صبر "
    "کنید تا نخستین اندازه‌گیری‌ها انجام شوند؛ "
    "سپس صفحه‌ها یکی پس از دیگری نمایش داده "
    "می‌شوند.\n"
    "اگر پرسشی دارید (برای نمونه دربارهٔ باتری یا "
    "حسگرها)، راهنمای کامل را بخوانید یا با "
    "پشتیبانی تماس بگیرید. با سپاس از همراهی شما!";
// clang-format on

static unsigned char frame[HEIGHT][WIDTH / 8];

static void set_pixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

static void clear_frame(void) {
    int y, x;
    for (y = 0; y < HEIGHT; ++y)
        for (x = 0; x < WIDTH / 8; ++x)
            frame[y][x] = 0;
}

#ifdef __AVR__
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <util/delay.h>

static void put(char c) {
    while (!(UCSR0A & (1 << UDRE0))) {
    }
    UDR0 = (unsigned char)c;
}

static void put_number(unsigned long n) {
    char digits[12];
    int i = 0;
    do {
        digits[i++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (i > 0)
        put(digits[--i]);
}

static void put_text(const char* s) {
    while (*s)
        put(*s++);
}

extern unsigned char __heap_start;
#define PAINT 0xA5

/* Fills the RAM between the program's variables and the stack with a pattern, so that the
 * deepest the stack went can be found afterwards. */
static void paint_stack(void) {
    unsigned char* p = &__heap_start;
    unsigned char* top = (unsigned char*)SP - 16;
    while (p < top)
        *p++ = PAINT;
}

static unsigned stack_used(void) {
    const unsigned char* p = &__heap_start;
    while (p <= (const unsigned char*)RAMEND && *p == PAINT)
        ++p;
    return (unsigned)(RAMEND + 1 - (unsigned)p);
}

static volatile unsigned overflows;
ISR(TIMER1_OVF_vect) {
    ++overflows;
}

int main(void) {
    size_t at = 0;
    unsigned page = 0;
    int x, y;
#if PAGE_MS > 0
    unsigned i;
#endif
    paint_stack();
    UBRR0H = 0;
    UBRR0L = 1; /* 1 Mbaud at 16 MHz with the doubled speed */
    UCSR0A = 1 << U2X0;
    UCSR0B = 1 << TXEN0;
    UCSR0C = 3 << UCSZ00;
    TCCR1A = 0;
    TIMSK1 = 1 << TOIE1;
    while (pgm_read_byte(&text[at]) != 0) {
        unsigned long cycles;
        unsigned count;
        size_t drawn;
        clear_frame();
        overflows = 0;
        TCNT1 = 0;
        sei();
        TCCR1B = 1 << CS10; /* count every clock */
        drawn = glyph_draw_box_P(text + at, 0, 0, WIDTH, HEIGHT, GLYPH_ALIGN_RIGHT, set_pixel, 0);
        cli();
        count = TCNT1;
        if ((TIFR1 & (1 << TOV1)) && count < 0x8000u)
            ++overflows; /* an overflow not yet counted */
        TCCR1B = 0;
        cycles = (unsigned long)overflows << 16 | count;
        if (drawn == 0)
            break;
        at += drawn;
        put_text("page ");
        put_number(++page);
        put('\n');
        for (y = 0; y < HEIGHT; ++y) {
            put('|');
            for (x = 0; x < WIDTH; ++x)
                put(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
            put_text("|\n");
        }
        put_text("page ");
        put_number(page);
        put_text(" cycles ");
        put_number(cycles);
        put('\n');
#if PAGE_MS > 0
        for (i = 0; i < PAGE_MS; ++i)
            _delay_ms(1);
#endif
    }
    put_text("stack ");
    put_number(stack_used());
    put('\n');
    while (!(UCSR0A & (1 << TXC0))) {
    }
    sleep_mode(); /* with interrupts off, this ends a simulation */
    return 0;
}

#else
#include <stdio.h>
#include <time.h>

int main(void) {
    size_t at = 0;
    unsigned page = 0;
    int x, y;
    while (text[at] != 0) {
        size_t drawn;
        clear_frame();
        drawn = glyph_draw_box_P(text + at, 0, 0, WIDTH, HEIGHT, GLYPH_ALIGN_RIGHT, set_pixel, NULL);
        if (drawn == 0)
            break;
        at += drawn;
        printf("page %u\n", ++page);
        for (y = 0; y < HEIGHT; ++y) {
            putchar('|');
            for (x = 0; x < WIDTH; ++x)
                putchar(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
            printf("|\n");
        }
        fflush(stdout);
        if (PAGE_MS > 0 && text[at] != 0) {
            struct timespec pause;
            pause.tv_sec = PAGE_MS / 1000;
            pause.tv_nsec = (long)(PAGE_MS % 1000) * 1000000L;
            nanosleep(&pause, NULL);
        }
    }
    return 0;
}
#endif
