#pragma once

namespace glyfora {

// The texts of the firmware font's routines (font_api.h and font_impl.c beside this file), with
// "glyph" as their prefix, as the header writer embeds them.
extern const char* const kFirmwareFontApi;
extern const char* const kFirmwareFontImpl;

} // namespace glyfora
