#include "firmware_font.h"

#include "firmware_header.h"

#include "extract/engine_glyphs.h"
#include "text/character_name.h"

namespace glyfora {
namespace {

constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kPersianYeh = 0x06CC;

QString Named(char32_t c) {
    return "\"" + QString::fromUcs4(&c, 1) + "\" (" + QString::fromStdString(CodePointName(c)) + ")";
}

} // namespace

std::u32string FirmwareCharacters(const ExportOptions& options) {
    const char32_t yeh = options.arabicYeh ? kArabicYeh : kPersianYeh;
    std::u32string characters = options.defaultCharacters ? DefaultFirmwareCharacters(yeh) : U" ";
    for (char32_t c : options.extraCharacters) {
        if (c == kArabicYeh)
            c = yeh;
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    }
    return characters;
}

std::variant<GlyphModel, QStringList> FirmwareGlyphs(const ExportOptions& options) {
    EngineGlyphRequest request;
    request.family = options.font.family;
    request.pixelSize = options.pixelSize;
    request.bold = options.font.bold;
    request.characters = FirmwareCharacters(options);
    request.yehFor0xED = options.arabicYeh ? kArabicYeh : kPersianYeh;
    EngineGlyphs glyphs = MeasureEngineGlyphs(request);
    if (glyphs.missing.empty())
        return std::move(glyphs.model);
    QStringList lines;
    for (char32_t c : glyphs.missing)
        lines << QString::fromStdString(options.font.family) + " cannot draw " + Named(c) +
                     "; leave it out of --letters or choose another face";
    return lines;
}

std::variant<std::string, QString> FirmwareFontText(const GlyphModel& model, const ExportOptions& options) {
    FirmwareHeaderOptions header;
    header.prefix = options.prefix;
    if (options.packingChosen)
        header.packing = options.packing;
    try {
        return FirmwareHeaderText(model, header);
    } catch (const FirmwareHeaderError& error) {
        return QString::fromStdString(options.font.family) + " at " + QString::number(options.pixelSize) +
               " px cannot be held in a firmware font: " + error.what();
    }
}

} // namespace glyfora
