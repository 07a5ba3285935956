#pragma once

// A firmware font made from the command line's options and drawn by its own routines, compiled
// into the program (glyfora/firmware/runtime_font.h), on the tables its header holds (in the
// dense packing, whose pixels every packing draws): what the glyfora window's "Firmware font"
// window shows, and what it saves.

#include "export_options.h"
#include "firmware_header.h"

#include "extract/glyph_model.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct glyfora_runtime_font;

namespace glyfora {

// The routines of the header, running on a font's tables in this program. Copies share the tables.
class RuntimeFirmwareFont {
  public:
    // The font of tables in the dense packing (MakeFirmwareTables without a packing).
    explicit RuntimeFirmwareFont(const FirmwareTables& tables);

    // The line, right to left, its right end at xRight and the top of its line box at yTop:
    // plot(x, y) for every ink pixel; the line's width.
    template <class Plot> int drawUtf8(const std::string& text, int xRight, int yTop, Plot&& plot) const {
        return draw(text, xRight, yTop, &CallPlot<Plot>, &plot);
    }
    // The text laid out right-aligned in the box of width x height whose top left is (xLeft,
    // yTop), as the header's box routine lays it out: broken into lines that fit, paragraphs at
    // line feeds; the byte offset where the text that did not fit starts.
    template <class Plot>
    std::size_t drawBox(const std::string& text, int xLeft, int yTop, int width, int height,
                        Plot&& plot) const {
        return box(text, xLeft, yTop, width, height, &CallPlot<Plot>, &plot);
    }
    int textWidth(const std::string& text) const;
    int lineHeight() const;
    int ascent() const;

  private:
    struct Data;
    template <class Plot> static void CallPlot(int x, int y, void* plot) {
        (*static_cast<Plot*>(plot))(x, y);
    }
    int draw(const std::string& text, int xRight, int yTop, void (*plot)(int, int, void*), void* ctx) const;
    std::size_t box(const std::string& text, int xLeft, int yTop, int width, int height,
                    void (*plot)(int, int, void*), void* ctx) const;

    std::shared_ptr<const Data> data_;
};

// A one-bit display: ink(x, y) lit.
using DisplayPicture = GlyphBitmap;

// One image pixel a display pixel, lit pixels black on white.
QImage PictureImage(const DisplayPicture& picture);

// Intersection over union of the lit pixels of two pictures of one size (1 when neither has any).
double InkIoU(const DisplayPicture& a, const DisplayPicture& b);

// What the window shows of a firmware font beside its drawing.
struct FirmwareFigures {
    int characters = 0;
    int glyphs = 0;                // the hollow box among them
    std::size_t tableBytes = 0;    // as a compiler lays them out on an 8-bit chip
    std::size_t boxTableBytes = 0; // of them, those only the box routines read
    std::size_t avrProgram = 0;    // a whole ATmega328P program that draws a line
    int lineHeight = 0;            // of the line box
    int widestGlyph = 0;           // the widest bitmap, in pixels
    std::u32string widestText;     // what it stands for
};

// The flash an ATmega328P program takes besides the font's tables when it draws a line with the
// routines (avr-gcc -Os, -ffunction-sections -fdata-sections -Wl,--gc-sections): the routines
// and the empty program, as the README's table of Nazli's footprint tells (a test holds the two
// together, and the build holds the table). The tables only the box routines read stay out of
// such a program.
inline constexpr std::size_t kAvrProgramBesideTables = 5279;

// A firmware font as the command line would write it.
struct FirmwareFontPreview {
    ExportOptions options;
    GlyphModel model;
    std::string header;   // the bytes glyfora-export writes for these options
    QStringList warnings; // default characters the face lacks, drawn as the hollow box
    FirmwareFigures figures;
    std::optional<RuntimeFirmwareFont> font;
    std::u32string held;   // the characters the font holds
    char32_t yeh = 0x06CC; // the yeh byte 0xED and a missing Arabic yeh are drawn as
};

// Makes the firmware font of options that ParseExportArguments gave (with --px), as
// glyfora-export does, face file and all; the line saying why not. A QGuiApplication must exist;
// the work may be done on another thread than the application's, one font at a time.
std::variant<FirmwareFontPreview, QString> MakeFirmwareFontPreview(const ExportOptions& options);

// The text drawn on a display of that size by the font's routines: laid out in a box as large
// as the display by the box routine, right-aligned, its lines one line height apart from the
// top, paragraphs at line feeds.
DisplayPicture DrawOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height);

// The same text as the shaping engine draws it at the font's pixel size without antialiasing:
// each paragraph right to left, wrapped at the display's width and right-aligned to its right
// edge, the baseline of each line on that of the routines' line, the lines that fit whole.
DisplayPicture EngineOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height);

// The characters of the text the font does not hold (drawn as the hollow box), each once, in
// the order of the text; line feeds are not counted.
std::u32string MissingCharacters(const FirmwareFontPreview& font, const QString& text);

// A plain sentence naming them; empty for none.
QString MissingCharactersSentence(const std::u32string& missing);

// The command line that makes the same header, each argument quoted for a POSIX shell where it
// needs to be.
QString ShellCommandLine(const QStringList& arguments);

} // namespace glyfora

namespace glyfora {

// The settings of the firmware font window, each the command line's option of the same name;
// empty values and the defaults are left off the command line.
struct FirmwareFontSettings {
    QString family;   // --font
    QString fontFile; // --font-file, in place of --font
    int pixelSize = 16;
    bool bold = false;
    QString prefix = QStringLiteral("glyph");
    QString letters;                    // --letters
    bool onlyLetters = false;           // --no-default-letters
    bool arabicYeh = false;             // --yeh arabic
    QString packing;                    // --pack; empty: the dense default
    std::map<QString, QString> choices; // other options of the firmware font by name ("--bpp"), as given
    bool keepDefaultLetters = false;    // --keep-default-letters, with --strings
    QString output;                     // -o, for the command line shown
    QStringList others; // the rest of a command line the window was started with, kept as it is

    bool operator==(const FirmwareFontSettings&) const = default;
};

// The arguments of glyfora-export for the settings, without the program's name and -o.
QStringList FirmwareFontArguments(const FirmwareFontSettings& settings);

// The settings a command line's options (without the program's name) stand for. The options are
// first checked as glyfora-export checks them: its message for a command line it refuses. A
// command line without --px stands for the default size; one without a face, for defaultFamily.
std::variant<FirmwareFontSettings, UsageError> FirmwareFontSettingsFrom(const QStringList& arguments,
                                                                        const QStringList& installedFamilies,
                                                                        const QString& defaultFamily);

// The options of the settings as glyfora-export reads them, or its message.
ParseResult ParseFirmwareFontSettings(const FirmwareFontSettings& settings,
                                      const QStringList& installedFamilies);

} // namespace glyfora
