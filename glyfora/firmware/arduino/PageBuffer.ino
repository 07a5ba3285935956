// Persian text on a 128 x 64 SSD1306 display on I2C (address 0x3C), a line and a box of text
// drawn straight into a page buffer in RAM, the display's own layout, and sent to it over Wire.
// The buffer holds half the display (512 bytes, leaving the Uno's RAM room for the box's lines):
// the screen is drawn into it twice, the upper half and then the lower, each sent as it is done.
// The same picture goes out over the serial port (115200 baud) as text art, a row a line, to be
// seen without a display.
#include <Wire.h>
#include <string.h>
#include <glyph_font.h>

const int kWidth = 128, kHeight = 64, kBand = 32;
const uint8_t kAddress = 0x3C;
uint8_t band[kWidth * kBand / 8]; // byte x + (y / 8) * kWidth, row y in bit y % 8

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
#if defined(WIRE_HAS_TIMEOUT) || defined(ARDUINO_ARCH_AVR)
    Wire.setWireTimeout(3000, true); // no display: go on without it
#endif
    for (uint8_t c : setup)
        command(c);
}

// Sends the band whose top row is top into its pages of the display.
void sendBand(int top) {
    const uint8_t window[] = {0x21, 0, kWidth - 1, 0x22, (uint8_t)(top / 8), (uint8_t)((top + kBand) / 8 - 1)};
    for (uint8_t c : window)
        command(c);
    for (unsigned i = 0; i < sizeof band; i += 16) {
        Wire.beginTransmission(kAddress);
        Wire.write((uint8_t)0x40); // what follows is pixels
        Wire.write(band + i, 16);
        Wire.endTransmission();
    }
}

void printBand() {
    for (int y = 0; y < kBand; ++y) {
        Serial.write('|');
        for (int x = 0; x < kWidth; ++x)
            Serial.write(band[x + (y / 8) * kWidth] >> (y % 8) & 1 ? '#' : '.');
        Serial.write("|\n");
    }
}

// Draws the screen into the band whose top row is top: everything moves up by top.
void drawScreen(int top) {
    memset(band, 0, sizeof band);
    // a right-aligned line, its right end at the last column, and below it a box of text: the
    // paragraph broken into lines, ending with an ellipsis if it does not fit
    glyph_draw_pages(band, kWidth, kBand, "ساعت ۱۰:۳۰، دما ۲۳", kWidth, 0 - top);
    glyph_draw_pages_box(band, kWidth, kBand, "فردا هوا آفتابی است و دما تا ۲۸ درجه بالا می‌رود.", 0,
                         glyph_line_height() - top, kWidth, kHeight - glyph_line_height(), GLYPH_ELLIPSIS);
}

void setup() {
    Serial.begin(115200);
    startDisplay();
    for (int top = 0; top < kHeight; top += kBand) {
        drawScreen(top);
        sendBand(top);
        printBand();
    }
    Serial.flush();
}

void loop() {}
