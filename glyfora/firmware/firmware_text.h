#pragma once

namespace glyfora {

// The texts of the firmware font's routines (font_api.h and font_impl.c beside this file), with
// "glyph" as their prefix, as the header writer embeds them.
extern const char* const kFirmwareFontApi;
extern const char* const kFirmwareFontImpl;

// An example sketch of an Arduino library folder (arduino/NAME.ino beside this file), written
// for the prefix "glyph" and the header <glyph_font.h>.
struct FirmwareExample {
    const char* name;
    const char* text;
};
extern const FirmwareExample kArduinoExamples[];
extern const int kArduinoExampleCount;

} // namespace glyfora
