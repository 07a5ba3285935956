// Persian text on a 128 x 64 SSD1306 display on I2C (address 0x3C), drawn straight into a page
// buffer in RAM, the display's own layout, and sent to it over Wire. The same picture goes out
// over the serial port (115200 baud) as text art, a row a line, to be seen without a display.
#include <Wire.h>
#include <glyph_font.h>

const int kWidth = 128, kHeight = 64;
const uint8_t kAddress = 0x3C;
uint8_t frame[kWidth * kHeight / 8]; // byte x + (y / 8) * kWidth, row y in bit y % 8

void command(uint8_t c) {
    Wire.beginTransmission(kAddress);
    Wire.write((uint8_t)0x00); // what follows is a command
    Wire.write(c);
    Wire.endTransmission();
}

void startDisplay() {
    // off, clock, 64 rows, no offset, first row 0, charge pump on, across then down, column 127
    // on the right, rows from the top, row wiring, contrast, precharge, deselect level, on
    static const uint8_t setup[] = {0xAE, 0xD5, 0x80, 0xA8, 0x3F, 0xD3, 0x00, 0x40, 0x8D, 0x14, 0x20, 0x00,
                                    0xA1, 0xC8, 0xDA, 0x12, 0x81, 0xCF, 0xD9, 0xF1, 0xDB, 0x40, 0xA4, 0xA6, 0xAF};
    Wire.begin();
    Wire.setWireTimeout(3000, true); // no display: go on without it
    for (uint8_t c : setup)
        command(c);
}

void sendFrame() {
    const uint8_t window[] = {0x21, 0, kWidth - 1, 0x22, 0, kHeight / 8 - 1};
    for (uint8_t c : window)
        command(c);
    for (unsigned i = 0; i < sizeof frame; i += 16) {
        Wire.beginTransmission(kAddress);
        Wire.write((uint8_t)0x40); // what follows is pixels
        Wire.write(frame + i, 16);
        Wire.endTransmission();
    }
}

void printFrame() {
    for (int y = 0; y < kHeight; ++y) {
        Serial.write('|');
        for (int x = 0; x < kWidth; ++x)
            Serial.write(frame[x + (y / 8) * kWidth] >> (y % 8) & 1 ? '#' : '.');
        Serial.write("|\n");
    }
    Serial.flush();
}

void setup() {
    Serial.begin(115200);
    startDisplay();
    // right-aligned lines, their right end at the last column
    glyph_draw_pages(frame, kWidth, kHeight, "سلام دنیا", kWidth, 0);
    glyph_draw_pages(frame, kWidth, kHeight, "ساعت ۱۰:۳۰، دمای هوا ۲۳", kWidth, glyph_line_height());
    sendFrame();
    printFrame();
}

void loop() {}
