// A stand-in for the graphics base class of the Adafruit-GFX-style libraries: the same class
// name, include guard and drawing calls, each passed to a hook that records it.
#ifndef _ADAFRUIT_GFX_H
#define _ADAFRUIT_GFX_H

#include <stdint.h>
#if defined(ARDUINO)
#include <Arduino.h>
#include <Print.h>
// The colon is part of the macro, so the class head stays valid when the macro is empty and there
// is no base.
#define ADAFRUIT_GFX_STANDIN_BASE : public Print
#else
#define ADAFRUIT_GFX_STANDIN_BASE
#endif

// What a call was: 'P' drawPixel, 'S' startWrite, 'E' endWrite, 'H' writeFastHLine, 'h'
// drawFastHLine, 'w' writePixel, 'R' fillRect; the nesting of startWrite at the call.
struct Adafruit_GFX_StandinCall {
    // Also 'V' for writeFastVLine and 'v' for drawFastVLine; writeFillRect gives 'R' just as
    // fillRect does.
    char kind;
    // w is the length of a line, even a vertical one, 1 for a pixel and 0 for startWrite and
    // endWrite; the height of a rectangle is not kept.
    int16_t x, y, w;
    uint16_t color;
    // An outermost startWrite and its endWrite both show 1, as the count rises before the one is
    // recorded and falls after the other; 0 is a call outside any pair.
    int depth;
};
typedef void (*Adafruit_GFX_StandinHook)(const Adafruit_GFX_StandinCall& call);
// Returns a reference, so a test installs its hook by assigning to the call's result. The static
// of an inline function is one object for the whole program, shared by all displays.
inline Adafruit_GFX_StandinHook& Adafruit_GFX_standin_hook() {
    static Adafruit_GFX_StandinHook hook = nullptr;
    return hook;
}

class Adafruit_GFX ADAFRUIT_GFX_STANDIN_BASE {
  public:
    Adafruit_GFX(int16_t w, int16_t h) : WIDTH(w), HEIGHT(h), _width(w), _height(h), rotation(0) {}
    virtual ~Adafruit_GFX() {}

    virtual void drawPixel(int16_t x, int16_t y, uint16_t color) = 0;

    virtual void startWrite(void) {
        ++depth_;
        record('S', 0, 0, 0, 0);
    }
    virtual void writePixel(int16_t x, int16_t y, uint16_t color) { record('w', x, y, 1, color); }
    virtual void writeFastHLine(int16_t x, int16_t y, int16_t w, uint16_t color) {
        record('H', x, y, w, color);
    }
    virtual void writeFastVLine(int16_t x, int16_t y, int16_t h, uint16_t color) {
        record('V', x, y, h, color);
    }
    virtual void writeFillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color) {
        (void)h;
        record('R', x, y, w, color);
    }
    virtual void endWrite(void) {
        record('E', 0, 0, 0, 0);
        --depth_;
    }
    virtual void setRotation(uint8_t r) {
        // Only the low two bits count: 5 acts as 1, which turns 240 x 320 into 320 x 240.
        rotation = (uint8_t)(r & 3);
        _width = (rotation & 1) ? HEIGHT : WIDTH;
        _height = (rotation & 1) ? WIDTH : HEIGHT;
    }
    virtual void drawFastHLine(int16_t x, int16_t y, int16_t w, uint16_t color) {
        record('h', x, y, w, color);
    }
    virtual void drawFastVLine(int16_t x, int16_t y, int16_t h, uint16_t color) {
        record('v', x, y, h, color);
    }
    virtual void fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t color) {
        (void)h;
        record('R', x, y, w, color);
    }
    virtual void fillScreen(uint16_t color) { fillRect(0, 0, _width, _height, color); }

    int16_t width(void) const { return _width; }
    int16_t height(void) const { return _height; }
    uint8_t getRotation(void) const { return rotation; }

#if defined(ARDUINO)
    // Print leaves this method pure, so it must be defined here; the byte is reported as written
    // but not recorded.
    size_t write(uint8_t) override {
        return 1;
    }
#endif

  protected:
    void record(char kind, int16_t x, int16_t y, int16_t w, uint16_t color) {
        if (Adafruit_GFX_standin_hook() != nullptr) {
            // The call lives only until the hook returns, so a hook that keeps it must copy it.
            const Adafruit_GFX_StandinCall call = {kind, x, y, w, color, depth_};
            Adafruit_GFX_standin_hook()(call);
        }
    }

    // The size before rotation, from which setRotation derives _width and _height; code that
    // changes it must call setRotation again.
    int16_t WIDTH, HEIGHT;
    int16_t _width, _height;
    uint8_t rotation;
    int depth_ = 0;
};

#endif // _ADAFRUIT_GFX_H
