#pragma once

namespace glyfora {

// The texts of the firmware font's routines (font_api.h and font_impl.c beside this file, each
// with the files it includes in place), with "glyph" as their prefix, as the header writer
// embeds them.
extern const char* const kFirmwareFontApi;
extern const char* const kFirmwareFontImpl;

// The joining types and struct glyph_pair (font_joining.h), and the form selection over
// Windows-1256 text (font_forms.c), for an output that defines GLYPH__DEF and
// GLYPH__JOINING_1256(byte) before the latter.
extern const char* const kFirmwareJoining;
extern const char* const kFirmwareForms;

// An example sketch of an Arduino library folder (arduino/NAME.ino beside this file), written
// for the prefix "glyph" and the header <glyph_font.h>.
struct FirmwareExample {
    const char* name;
    const char* text;
};
extern const FirmwareExample kArduinoExamples[];
extern const int kArduinoExampleCount;

} // namespace glyfora
