// Persian text on a 128 x 64 SSD1306 display on I2C through u8g2, in page mode: the buffer
// holds eight rows at a time, and the page loop draws everything once for each page; every run
// of ink is one u8g2_DrawHLine in the current draw colour. In full-buffer mode
// (U8G2_SSD1306_128X64_NONAME_F_HW_I2C) draw once between clearBuffer() and sendBuffer().
#include <U8g2lib.h>
#include <Wire.h>
#include <glyph_font.h>

U8G2_SSD1306_128X64_NONAME_1_HW_I2C u8g2(U8G2_R0, U8X8_PIN_NONE);

glyph_laid_line clockLine; // a line shaped once, drawn in every page

void setup() {
    u8g2.begin();
    glyph_layout("ساعت ۱۰:۳۰", &clockLine);
}

void loop() {
    const int right = u8g2.getDisplayWidth(); // the lines end at the last column
    u8g2.firstPage();
    do {
        glyph_draw_u8g2(u8g2, "سلام دنیا", right, 0); // shaped in the pages it reaches
        glyph_draw_u8g2_laid(u8g2, &clockLine, right, glyph_line_height());
        // a box of text under it: the paragraph broken into lines, an ellipsis if it does not fit
        glyph_draw_u8g2_box(u8g2, "لطفاً صبر کنید؛ به‌روزرسانی چند دقیقه طول می‌کشد.", 0, 2 * glyph_line_height(),
                            right, u8g2.getDisplayHeight() - 2 * glyph_line_height(), GLYPH_ELLIPSIS);
    } while (u8g2.nextPage());
    delay(1000);
}
