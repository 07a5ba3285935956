/* A stand-in for the u8g2-style monochrome graphics library: its display structure, include
 * guard, setup, buffer and page loop, and the drawing calls the adapters use. It keeps a buffer
 * of one page (eight rows) or of the whole display, as the setup chose, clips what is drawn to
 * the page being drawn, and copies each page into the display's memory when the loop sends it.
 * Every call is also passed to a hook that records it. */
#ifndef U8G2_H
#define U8G2_H

#include <stddef.h>
#include <stdint.h>

#if !defined(__AVR__) && !defined(U8G2_16BIT)
#define U8G2_16BIT /* on 32-bit chips and computers, as the library does */
#endif
#define U8G2_WITH_INTERSECTION

#ifdef U8G2_16BIT
typedef uint16_t u8g2_uint_t;
#else
typedef uint8_t u8g2_uint_t;
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define U8X8_PIN_NONE 255

typedef struct u8g2_cb_struct {
    uint8_t rotation;
} u8g2_cb_t;
extern const u8g2_cb_t u8g2_cb_r0;
#define U8G2_R0 (&u8g2_cb_r0)

typedef struct u8x8_struct u8x8_t;
typedef uint8_t (*u8x8_msg_cb)(u8x8_t* u8x8, uint8_t msg, uint8_t arg_int, void* arg_ptr);

#define U8G2_STANDIN_WIDTH 128
#define U8G2_STANDIN_HEIGHT 64
#if defined(__AVR__)
/* in the 2 KB of an ATmega328P: one page of buffer, no display memory (a full buffer is one page) */
#define U8G2_STANDIN_PAGES 1
#define U8G2_STANDIN_DISPLAY 1
#else
#define U8G2_STANDIN_PAGES (U8G2_STANDIN_HEIGHT / 8)
#define U8G2_STANDIN_DISPLAY (U8G2_STANDIN_WIDTH * U8G2_STANDIN_HEIGHT / 8)
#endif

typedef struct u8g2_struct {
    uint8_t* tile_buf_ptr;
    uint8_t tile_buf_height; /* in pages of eight rows */
    uint8_t tile_curr_row;
    u8g2_uint_t width, height;
    u8g2_uint_t user_x0, user_x1, user_y0, user_y1; /* the rows and columns of the page drawn */
    uint8_t draw_color;
    /* the display's memory, a page after another, a byte a column, the top row in bit 0 */
    uint8_t display[U8G2_STANDIN_DISPLAY];
    uint8_t buffer[U8G2_STANDIN_WIDTH * U8G2_STANDIN_PAGES];
} u8g2_t;

/* What a call was: 'H' u8g2_DrawHLine, 'P' u8g2_DrawPixel, 'B' u8g2_DrawBox, 'F' u8g2_FirstPage,
 * 'N' u8g2_NextPage, 'S' u8g2_SendBuffer, 'C' u8g2_ClearBuffer; its page row at the call. */
struct u8g2_standin_call {
    char kind;
    unsigned x, y, len;
    uint8_t color, page;
};
extern void (*u8g2_standin_hook)(const struct u8g2_standin_call* call);

#define u8g2_GetDisplayHeight(u8g2) ((u8g2)->height)
#define u8g2_GetDisplayWidth(u8g2) ((u8g2)->width)
#define u8g2_GetDrawColor(u8g2) ((u8g2)->draw_color)
#define u8g2_GetBufferPtr(u8g2) ((u8g2)->tile_buf_ptr)
#define u8g2_GetBufferTileHeight(u8g2) ((u8g2)->tile_buf_height)
#define u8g2_GetBufferCurrTileRow(u8g2) ((u8g2)->tile_curr_row)

/* An SSD1306 of 128 x 64 on I2C: a buffer of one page (_1) or of the whole display (_f). */
void u8g2_Setup_ssd1306_i2c_128x64_noname_1(u8g2_t* u8g2, const u8g2_cb_t* rotation, u8x8_msg_cb byte_cb,
                                            u8x8_msg_cb gpio_and_delay_cb);
void u8g2_Setup_ssd1306_i2c_128x64_noname_f(u8g2_t* u8g2, const u8g2_cb_t* rotation, u8x8_msg_cb byte_cb,
                                            u8x8_msg_cb gpio_and_delay_cb);
void u8g2_InitDisplay(u8g2_t* u8g2);
void u8g2_SetPowerSave(u8g2_t* u8g2, uint8_t is_enable);

void u8g2_SendBuffer(u8g2_t* u8g2);
void u8g2_ClearBuffer(u8g2_t* u8g2);
void u8g2_FirstPage(u8g2_t* u8g2);
uint8_t u8g2_NextPage(u8g2_t* u8g2);

void u8g2_SetDrawColor(u8g2_t* u8g2, uint8_t color); /* 0 clears, 1 sets, 2 inverts */
void u8g2_DrawHLine(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t len);
void u8g2_DrawPixel(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y);
void u8g2_DrawBox(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t w, u8g2_uint_t h);
uint8_t u8g2_IsIntersection(u8g2_t* u8g2, u8g2_uint_t x0, u8g2_uint_t y0, u8g2_uint_t x1, u8g2_uint_t y1);

#ifdef __cplusplus
}
#endif

#endif /* U8G2_H */
