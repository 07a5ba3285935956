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

std::variant<GlyphModel, QStringList> FirmwareGlyphs(const ExportOptions& options, QStringList* warnings) {
    EngineGlyphRequest request;
    request.family = options.font.family;
    request.pixelSize = options.pixelSize;
    request.bold = options.font.bold;
    request.characters = FirmwareCharacters(options);
    EngineGlyphs glyphs = MeasureEngineGlyphs(request);
    // A character asked for by name must be there; one of the defaults that the face lacks is
    // drawn as the hollow box, and said so.
    QStringList errors;
    const QString family = QString::fromStdString(options.font.family);
    for (char32_t c : glyphs.missing) {
        if (options.extraCharacters.find(c) != std::u32string::npos)
            errors << family + " cannot draw " + Named(c) +
                          "; leave it out of --letters or choose another face";
        else if (warnings)
            *warnings << family + " lacks " + Named(c) + ": the firmware font draws it as the hollow box";
    }
    if (!errors.isEmpty())
        return errors;
    return std::move(glyphs.model);
}

std::variant<std::string, QString> FirmwareFontText(const GlyphModel& model, const ExportOptions& options) {
    FirmwareHeaderOptions header;
    header.prefix = options.prefix;
    header.yehFor0xED = options.arabicYeh ? kArabicYeh : kPersianYeh;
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
