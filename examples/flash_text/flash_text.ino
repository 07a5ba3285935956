// Draws three lines of Persian text, kept in program memory with F("..."), into a 128 x 64 frame
// buffer on an Arduino Uno, and prints the frame over the serial port as text art.
//
// Make the font beside this sketch and build it in the Arduino IDE, or with Debian's Arduino core:
//     glyfora-export --font Nazli --format c --px 12 -o font.h
// (Debian's core needs -DDECIMAL_DIG=__DECIMAL_DIG__ with Debian's avr-gcc, for its WString.cpp.)
//
// The strings stay in flash: drawn with the _P routines they take no RAM, where ordinary string
// literals would be copied to RAM at start, beside the 1 KB frame buffer.
#include <Arduino.h>

#define GLYPH_IMPLEMENTATION
#include "font.h"

static const int kWidth = 128, kHeight = 64;
static unsigned char frame[kHeight][kWidth / 8];

static void setPixel(int x, int y, void* ctx) {
    (void)ctx;
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

void setup() {
    Serial.begin(115200);
    const int step = glyph_line_height() + 2;
    glyph_draw_utf8_P(F("سلام دنیا"), kWidth - 1, 0, setPixel, NULL);
    glyph_draw_utf8_P(F("ساعت ۱۰:۳۰"), kWidth - 1, step, setPixel, NULL);
    glyph_draw_utf8_P(F("دما ۲۴ درجه"), kWidth - 1, 2 * step, setPixel, NULL);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            Serial.write(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
        Serial.println();
    }
}

void loop() {}
