/* The u8g2 stand-in's calls: a buffer of whole pages, drawn into with clipping to the page being
 * drawn, sent into the display's memory. */
#include "u8g2.h"

#include <string.h>

/* Keeps a window of rows that follows the current page, and sets each pixel through one routine
   that drops what falls outside it. Setup comes first, since it sets the size, buffer and window
   the other calls rely on. The page loop then sends the buffer, moves the row, clears the buffer
   and moves the window, while drawing calls record themselves before they touch the buffer. */
const u8g2_cb_t u8g2_cb_r0 = {0};
void (*u8g2_standin_hook)(const struct u8g2_standin_call* call) = 0;

static void u8g2_standin_record(u8g2_t* u8g2, char kind, unsigned x, unsigned y, unsigned len) {
    if (u8g2_standin_hook != 0) {
        struct u8g2_standin_call call;
        call.kind = kind;
        call.x = x;
        call.y = y;
        call.len = len;
        /* Colour and page are read from the state at this moment, so where a caller records,
           before or after changing the row, decides which page is shown. */
        call.color = u8g2->draw_color;
        call.page = u8g2->tile_curr_row;
        u8g2_standin_hook(&call);
    }
}

static void u8g2_standin_window(u8g2_t* u8g2) {
    u8g2->user_x0 = 0;
    u8g2->user_x1 = u8g2->width;
    /* With a buffer of one page, row 3 gives rows 24 to 31: user_y1 is 32, one past the last. */
    u8g2->user_y0 = (u8g2_uint_t)(u8g2->tile_curr_row * 8);
    u8g2->user_y1 = (u8g2_uint_t)(u8g2->user_y0 + u8g2->tile_buf_height * 8);
}

static void u8g2_standin_setup(u8g2_t* u8g2, uint8_t pages) {
    memset(u8g2, 0, sizeof *u8g2);
    /* Points into the structure itself, so a plain copy of the structure would still point at the
       first one's buffer. */
    u8g2->tile_buf_ptr = u8g2->buffer;
    u8g2->tile_buf_height = pages;
    u8g2->width = U8G2_STANDIN_WIDTH;
    u8g2->height = U8G2_STANDIN_HEIGHT;
    u8g2->draw_color = 1;
    /* Needs the width and buffer height set above. */
    u8g2_standin_window(u8g2);
}

void u8g2_Setup_ssd1306_i2c_128x64_noname_1(u8g2_t* u8g2, const u8g2_cb_t* rotation, u8x8_msg_cb byte_cb,
                                            u8x8_msg_cb gpio_and_delay_cb) {
    (void)rotation;
    (void)byte_cb;
    (void)gpio_and_delay_cb;
    u8g2_standin_setup(u8g2, 1);
}

void u8g2_Setup_ssd1306_i2c_128x64_noname_f(u8g2_t* u8g2, const u8g2_cb_t* rotation, u8x8_msg_cb byte_cb,
                                            u8x8_msg_cb gpio_and_delay_cb) {
    (void)rotation;
    (void)byte_cb;
    (void)gpio_and_delay_cb;
    u8g2_standin_setup(u8g2, U8G2_STANDIN_PAGES);
}

void u8g2_InitDisplay(u8g2_t* u8g2) {
    (void)u8g2;
}

void u8g2_SetPowerSave(u8g2_t* u8g2, uint8_t is_enable) {
    (void)u8g2;
    (void)is_enable;
}

void u8g2_SendBuffer(u8g2_t* u8g2) {
    u8g2_standin_record(u8g2, 'S', 0, 0, 0);
#if U8G2_STANDIN_DISPLAY > 1
    /* Page 3 of a one-page buffer goes to bytes 384 to 511; a full buffer fills all 1024 from row
       0. */
    memcpy(u8g2->display + u8g2->tile_curr_row * U8G2_STANDIN_WIDTH, u8g2->buffer,
           (size_t)u8g2->tile_buf_height * U8G2_STANDIN_WIDTH);
#endif
}

void u8g2_ClearBuffer(u8g2_t* u8g2) {
    u8g2_standin_record(u8g2, 'C', 0, 0, 0);
    memset(u8g2->buffer, 0, sizeof u8g2->buffer);
}

void u8g2_FirstPage(u8g2_t* u8g2) {
    /* Runs before the row is reset, so its 'C' record carries the old page, while 'F' below
       carries 0. */
    u8g2_ClearBuffer(u8g2);
    u8g2->tile_curr_row = 0;
    u8g2_standin_window(u8g2);
    u8g2_standin_record(u8g2, 'F', 0, 0, 0);
}

uint8_t u8g2_NextPage(u8g2_t* u8g2) {
    /* Must come before the row moves, or the page would land in the next one's place. */
    u8g2_SendBuffer(u8g2);
    u8g2_standin_record(u8g2, 'N', 0, 0, 0);
    /* One page at a time, this ends after the eighth (7 + 1 >= 8); a full buffer ends at once (0 +
       8). The row and buffer then stay as they are until u8g2_FirstPage. */
    if (u8g2->tile_curr_row + u8g2->tile_buf_height >= U8G2_STANDIN_HEIGHT / 8)
        return 0;
    u8g2->tile_curr_row = (uint8_t)(u8g2->tile_curr_row + u8g2->tile_buf_height);
    u8g2_ClearBuffer(u8g2);
    u8g2_standin_window(u8g2);
    return 1;
}

void u8g2_SetDrawColor(u8g2_t* u8g2, uint8_t color) {
    u8g2->draw_color = color;
}

static void u8g2_standin_pixel(u8g2_t* u8g2, unsigned x, unsigned y) {
    uint8_t* byte;
    uint8_t bit;
    if (x < u8g2->user_x0 || x >= u8g2->user_x1 || y < u8g2->user_y0 || y >= u8g2->user_y1)
        return;
    /* On the page of rows 24 to 31, x = 5, y = 27 is byte 5, bit 3; in a full buffer it is byte 3
       * 128 + 5 = 389, the same bit. */
    byte = &u8g2->buffer[((y - u8g2->user_y0) / 8) * U8G2_STANDIN_WIDTH + x];
    /* y needs no offset here, because a window starts at a multiple of 8. */
    bit = (uint8_t)(1u << (y % 8));
    if (u8g2->draw_color == 0)
        *byte = (uint8_t)(*byte & ~bit);
    else if (u8g2->draw_color == 1)
        *byte = (uint8_t)(*byte | bit);
    else
        *byte = (uint8_t)(*byte ^ bit);
}

void u8g2_DrawHLine(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t len) {
    unsigned i;
    u8g2_standin_record(u8g2, 'H', x, y, len);
    for (i = 0; i < len; ++i)
        u8g2_standin_pixel(u8g2, (unsigned)x + i, y);
}

void u8g2_DrawPixel(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y) {
    u8g2_standin_record(u8g2, 'P', x, y, 1);
    u8g2_standin_pixel(u8g2, x, y);
}

void u8g2_DrawBox(u8g2_t* u8g2, u8g2_uint_t x, u8g2_uint_t y, u8g2_uint_t w, u8g2_uint_t h) {
    unsigned i, j;
    /* One record for the whole box, without its height. */
    u8g2_standin_record(u8g2, 'B', x, y, w);
    for (j = 0; j < h; ++j)
        for (i = 0; i < w; ++i)
            u8g2_standin_pixel(u8g2, (unsigned)x + i, (unsigned)y + j);
}

uint8_t u8g2_IsIntersection(u8g2_t* u8g2, u8g2_uint_t x0, u8g2_uint_t y0, u8g2_uint_t x1, u8g2_uint_t y1) {
    /* Both ranges exclude their ends: a box from row 32 does not meet the page of rows 24 to 31. */
    return y0 < u8g2->user_y1 && y1 > u8g2->user_y0 && x0 < u8g2->user_x1 && x1 > u8g2->user_x0;
}
