/*
 * Takes export options to a firmware font in two steps that the caller chains: FirmwareGlyphs
 * measures the glyphs of the characters that FirmwareCharacters chooses, and FirmwareFontText
 * writes the resulting model as a C header. Each step returns a variant, so a failure it foresees
 * comes back as text to show instead of an exception. Both steps must be given the same options,
 * since the yeh, the depth and the pixel size are read in each.
 */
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
    const bool fromStrings = !options.stringsPath.isEmpty();
    const bool defaults = options.defaultCharacters && (!fromStrings || options.keepDefaultCharacters);
    std::u32string characters = defaults ? DefaultFirmwareCharacters(options.script, yeh) : U" ";
    // Keeps the order of first appearance and drops repeats. Only U+064A is folded: with the
    // Persian yeh chosen it becomes U+06CC, while a U+06CC in the strings stays itself under
    // either choice.
    auto add = [&](char32_t c) {
        if (c == kArabicYeh)
            c = yeh;
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    };
    for (const std::u32string& string : options.strings)
        for (char32_t c : string)
            add(c);
    for (char32_t c : options.extraCharacters)
        add(c);
    // Every font holds the zero-width non-joiner and joiner, whatever its script or strings: the
    // routines pass the other controls over as the non-joiner, and the joiner joins.
    add(0x200C);
    add(0x200D);
    return characters;
}

std::variant<GlyphModel, QStringList> FirmwareGlyphs(const ExportOptions& options, QStringList* warnings) {
    EngineGlyphRequest request;
    request.family = options.font.family;
    request.pixelSize = options.pixelSize;
    request.bold = options.font.bold;
    request.characters = FirmwareCharacters(options);
    request.secondFamily = options.latinFamily;
    if (options.script != Script::Persian)
        request.marksOverAlef.clear(); // their text puts the tanwin over any letter
    // One-bit fonts ask for no coverage; MakeFirmwareTables refuses a deeper font whose model has
    // fewer than one phase.
    request.coveragePhases = options.bpp > 1 ? options.phases : 0;
    EngineGlyphs glyphs = MeasureEngineGlyphs(request);
    // A character asked for by name or by a string must be there; one of the defaults that the
    // face lacks is drawn as the hollow box, and said so.
    QStringList errors;
    auto faceOf = [&options](char32_t c) {
        return QString::fromStdString(
            !options.latinFamily.empty() && DrawnBySecondFace(c) ? options.latinFamily : options.font.family);
    };
    auto inStrings = [&options](char32_t c) {
        for (const std::u32string& string : options.strings)
            if (string.find(c) != std::u32string::npos)
                return true;
        return false;
    };
    // The order of the tests decides the outcome: a character in both --letters and the strings
    // gets the --letters error, and one found in neither only a warning. The errors are gathered
    // before returning, so one run names them all.
    for (char32_t c : glyphs.missing) {
        if (options.extraCharacters.find(c) != std::u32string::npos)
            errors << faceOf(c) + " cannot draw " + Named(c) +
                          "; leave it out of --letters or choose another face";
        else if (inStrings(c))
            errors << faceOf(c) + " cannot draw " + Named(c) + ", which --strings uses; choose another face" +
                          (DrawnBySecondFace(c) && options.latinFamily.empty() ? ", or a --latin-font for it"
                                                                               : "");
        else if (warnings)
            *warnings << faceOf(c) + " lacks " + Named(c) + ": the firmware font draws it as the hollow box";
    }
    if (!errors.isEmpty())
        return errors;
    if (!options.shapedStrings.empty()) {
        const std::u32string lacking = LayOutStrings(request, options.shapedStrings, glyphs.model);
        for (char32_t c : lacking)
            if (warnings)
                *warnings
                    << faceOf(c) + " lacks " + Named(c) +
                           ", which --shaped-strings uses: the string shows the face's missing-glyph box";
    }
    // The model is a member of a local, which a plain return would copy into the variant, so it is
    // moved.
    return std::move(glyphs.model);
}

std::variant<std::string, QString> FirmwareFontText(const GlyphModel& model, const ExportOptions& options) {
    FirmwareHeaderOptions header;
    header.prefix = options.prefix;
    header.yehFor0xED = options.arabicYeh ? kArabicYeh : kPersianYeh;
    header.bpp = options.bpp;
    // Without a chosen packing the header options keep their own default.
    if (options.packingChosen)
        header.packing = options.packing;
    try {
        return FirmwareHeaderText(model, header);
    } catch (const FirmwareHeaderError& error) {
        // Only FirmwareHeaderError becomes a line of text; other exceptions pass through to the
        // caller.
        return QString::fromStdString(options.font.family) + " at " + QString::number(options.pixelSize) +
               " px cannot be held in a firmware font: " + error.what();
    }
}

} // namespace glyfora
