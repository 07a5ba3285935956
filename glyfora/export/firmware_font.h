#pragma once

#include "export_options.h"

#include "extract/glyph_model.h"

#include <QStringList>

#include <string>
#include <variant>

namespace glyfora {

// The characters a firmware font of these options holds: the defaults unless dropped, space,
// then those of --letters, and always the zero-width non-joiner and joiner; U+064A stands for
// the yeh that byte 0xED is drawn as.
std::u32string FirmwareCharacters(const ExportOptions& options);

// The glyphs of the firmware font as the shaping engine places them, or one line for each
// character of --letters that the face cannot draw. A default character the face lacks is left
// out (the routines draw the hollow box for it), with a line in warnings. A QGuiApplication must
// exist.
std::variant<GlyphModel, QStringList> FirmwareGlyphs(const ExportOptions& options,
                                                     QStringList* warnings = nullptr);

// The header of the firmware font of these glyphs, or the line that says why it cannot be made.
std::variant<std::string, QString> FirmwareFontText(const GlyphModel& model, const ExportOptions& options);

} // namespace glyfora
