// Draws the two lines of examples/frame_text_art.c into a 128 x 64 frame in RAM, as that program
// does, and prints the frame over the serial port in the same text art; then ends the simulation.
#define GLYPH_IMPLEMENTATION
#include "font.h"

#include <avr/sleep.h>

static unsigned char frame[64][128 / 8];

static void set_pixel(int x, int y, void*) {
    if (x >= 0 && x < 128 && y >= 0 && y < 64)
        frame[y][x / 8] |= (unsigned char)(1u << (x % 8));
}

void setup() {
    Serial.begin(1000000);
    glyph_draw_utf8("ساعت 10:30، لطفاً", 127, 0, set_pixel, nullptr);
    glyph_draw_utf8("با Qt 6 (۱۲٪)", 127, glyph_line_height() + 2, set_pixel, nullptr);
    for (int y = 0; y < 64; ++y) {
        Serial.write('|');
        for (int x = 0; x < 128; ++x)
            Serial.write(frame[y][x / 8] & (1u << (x % 8)) ? '#' : '.');
        Serial.write("|\n");
    }
    Serial.flush();
    cli();
    sleep_mode(); // with interrupts off, this ends a simulation
}

void loop() {}
