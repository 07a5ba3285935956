// A stand-in for the ST7789 TFT driver class of the Adafruit-GFX-style libraries: its
// constructors, init() and colour names; it draws through the graphics stand-in's hook.
#ifndef _ADAFRUIT_ST7789H_
#define _ADAFRUIT_ST7789H_

#include <Adafruit_GFX.h>

#define ST77XX_BLACK 0x0000
#define ST77XX_WHITE 0xFFFF
#define ST77XX_RED 0xF800
#define ST77XX_GREEN 0x07E0
#define ST77XX_BLUE 0x001F
#define ST77XX_CYAN 0x07FF
#define ST77XX_MAGENTA 0xF81F
#define ST77XX_YELLOW 0xFFE0
#define ST77XX_ORANGE 0xFC00

#ifndef SPI_MODE0
#define SPI_MODE0 0
#endif

class Adafruit_ST7789 : public Adafruit_GFX {
  public:
    Adafruit_ST7789(int8_t cs, int8_t dc, int8_t rst) : Adafruit_GFX(240, 320) {
        (void)cs;
        (void)dc;
        (void)rst;
    }
    void init(uint16_t width, uint16_t height, uint8_t spiMode = SPI_MODE0) {
        (void)spiMode;
        WIDTH = (int16_t)width;
        HEIGHT = (int16_t)height;
        setRotation(0);
    }
    void drawPixel(int16_t x, int16_t y, uint16_t color) override { record('P', x, y, 1, color); }
};

#endif // _ADAFRUIT_ST7789H_
