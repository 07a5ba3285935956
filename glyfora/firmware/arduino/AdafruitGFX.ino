// Persian text in colour on a 240 x 135 ST7789 TFT (such as Adafruit's 1.14" display) through
// Adafruit_GFX: every run of ink of a glyph's row is one writeFastHLine, between one startWrite
// and endWrite. Any display class built on Adafruit_GFX draws the same way (an SSD1306 needs
// its display() afterwards).
#include <Adafruit_GFX.h>
#include <Adafruit_ST7789.h>
#include <glyph_font.h>

const int8_t kChipSelect = 10, kDataCommand = 9, kReset = 8;
Adafruit_ST7789 tft(kChipSelect, kDataCommand, kReset);

void setup() {
    tft.init(135, 240);
    tft.setRotation(3); // landscape: 240 x 135
    tft.fillScreen(ST77XX_BLACK);
    // right-aligned lines, their right end 4 pixels in from the edge
    const int right = tft.width() - 4;
    glyph_draw_gfx(tft, "سلام دنیا", right, 4, ST77XX_WHITE);
    glyph_draw_gfx(tft, "دمای هوا ۲۳ درجه", right, 4 + glyph_line_height(), ST77XX_YELLOW);
    // a box of text under them: the paragraph broken into lines, an ellipsis if it does not fit
    const int top = 8 + 2 * glyph_line_height();
    glyph_draw_gfx_box(tft, "باتری ۸۵٪ پر است؛ دستگاه تا فردا صبح بدون شارژ کار می‌کند.", 4, top,
                       tft.width() - 8, tft.height() - top - 4, GLYPH_ELLIPSIS, ST77XX_GREEN);
}

void loop() {}
