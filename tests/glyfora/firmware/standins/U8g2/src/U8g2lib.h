// A stand-in for the C++ classes of the u8g2-style library: the display class with its getU8g2()
// and page loop, and one constructor class (an SSD1306 of 128 x 64 on I2C, a page of buffer).
#ifndef U8G2LIB_HH
#define U8G2LIB_HH

#if defined(ARDUINO)
#include <Arduino.h>
#endif
#include "u8g2.h"

// Holds one display structure and hands each call to the C functions, so clipping, page state and
// records are the same whether a sketch draws through the object or through the pointer from
// getU8g2(). A derived class picks the buffer size by running a setup function in its constructor,
// and that must come before any other call. Drawing then goes between firstPage() and nextPage(),
// repeated while nextPage() gives nonzero.
class U8G2 {
  protected:
    u8g2_t u8g2;

  public:
    // Leaves u8g2 unset; the derived constructor's setup call fills it in.
    U8G2(void) {}
    u8g2_t* getU8g2(void) { return &u8g2; }
    // Does not touch the buffer or the page, which setup has already cleared and set to the first.
    bool begin(void) {
        u8g2_InitDisplay(&u8g2);
        u8g2_SetPowerSave(&u8g2, 0);
        return true;
    }
    u8g2_uint_t getDisplayWidth(void) { return u8g2_GetDisplayWidth(&u8g2); }
    u8g2_uint_t getDisplayHeight(void) { return u8g2_GetDisplayHeight(&u8g2); }
    void sendBuffer(void) { u8g2_SendBuffer(&u8g2); }
    void clearBuffer(void) { u8g2_ClearBuffer(&u8g2); }
    void firstPage(void) { u8g2_FirstPage(&u8g2); }
    uint8_t nextPage(void) { return u8g2_NextPage(&u8g2); }
    void setDrawColor(uint8_t color_index) { u8g2_SetDrawColor(&u8g2, color_index); }
    void drawHLine(u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t w) { u8g2_DrawHLine(&u8g2, x, y, w); }
    void drawPixel(u8g2_uint_t x, u8g2_uint_t y) { u8g2_DrawPixel(&u8g2, x, y); }
    void drawBox(u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t w, u8g2_uint_t h) {
        u8g2_DrawBox(&u8g2, x, y, w, h);
    }
};

class U8G2_SSD1306_128X64_NONAME_1_HW_I2C : public U8G2 {
  public:
    U8G2_SSD1306_128X64_NONAME_1_HW_I2C(const u8g2_cb_t* rotation, uint8_t reset = U8X8_PIN_NONE,
                                        uint8_t clock = U8X8_PIN_NONE, uint8_t data = U8X8_PIN_NONE)
        : U8G2() {
        (void)reset;
        (void)clock;
        (void)data;
        u8g2_Setup_ssd1306_i2c_128x64_noname_1(&u8g2, rotation, nullptr, nullptr);
    }
};

class U8G2_SSD1306_128X64_NONAME_F_HW_I2C : public U8G2 {
  public:
    // On AVR this buffer too is a single page, so a sketch still has to use the page loop there to
    // reach all 64 rows.
    U8G2_SSD1306_128X64_NONAME_F_HW_I2C(const u8g2_cb_t* rotation, uint8_t reset = U8X8_PIN_NONE,
                                        uint8_t clock = U8X8_PIN_NONE, uint8_t data = U8X8_PIN_NONE)
        : U8G2() {
        (void)reset;
        (void)clock;
        (void)data;
        u8g2_Setup_ssd1306_i2c_128x64_noname_f(&u8g2, rotation, nullptr, nullptr);
    }
};

#endif // U8G2LIB_HH
