#pragma once

// A firmware font made from the command line's options and drawn by its own routines, compiled
// into the program (glyfora/firmware/runtime_font.h), on the tables its header holds: what the
// glyfora window's "Firmware font" preview shows, and what it saves.

#include "export_options.h"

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

// The tables and constants of a firmware header, named without the prefix ("codes",
// "ASCENT"), with each table's size in bytes on an 8-bit chip.
struct FirmwareTables {
    std::map<std::string, std::vector<long>> tables;
    std::map<std::string, long> constants;
    std::size_t bytes = 0;
};

// Reads the tables and the numeric constants of the implementation part of a header that
// FirmwareHeaderText wrote with that prefix; nothing when it holds none.
std::optional<FirmwareTables> ReadFirmwareTables(std::string_view header, std::string_view prefix);

// The routines of the header, running on a font's tables in this program. Copies share the tables.
class RuntimeFirmwareFont {
  public:
    // Nothing when a table or constant the routines read is missing.
    static std::optional<RuntimeFirmwareFont> FromTables(const FirmwareTables& tables);

    // The line, right to left, its right end at xRight and the top of its line box at yTop:
    // plot(x, y) for every ink pixel; the line's width.
    template <class Plot> int drawUtf8(const std::string& text, int xRight, int yTop, Plot&& plot) const {
        return draw(text, xRight, yTop, &CallPlot<Plot>, &plot);
    }
    int textWidth(const std::string& text) const;
    int lineHeight() const;
    int ascent() const;

  private:
    struct Data;
    explicit RuntimeFirmwareFont(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    template <class Plot> static void CallPlot(int x, int y, void* plot) {
        (*static_cast<Plot*>(plot))(x, y);
    }
    int draw(const std::string& text, int xRight, int yTop, void (*plot)(int, int, void*), void* ctx) const;

    std::shared_ptr<const Data> data_;
};

// A one-bit display: ink(x, y) lit.
struct DisplayPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height, row 0 first, 1 lit

    DisplayPicture() = default;
    DisplayPicture(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}
    bool ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[std::size_t(y * width + x)] != 0;
    }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[std::size_t(y * width + x)] = 1;
    }
    // One image pixel a display pixel, lit pixels black on white.
    QImage toImage() const;
};

// Intersection over union of the lit pixels of two pictures of one size (1 when neither has any).
double InkIoU(const DisplayPicture& a, const DisplayPicture& b);

// What the window shows of a firmware font beside its drawing.
struct FirmwareFigures {
    int characters = 0;
    int glyphs = 0;             // the hollow box among them
    std::size_t tableBytes = 0; // as a compiler lays them out on an 8-bit chip
    std::size_t avrProgram = 0; // a whole ATmega328P program that draws a line
    int lineHeight = 0;         // of the line box
    int widestGlyph = 0;        // the widest bitmap, in pixels
    std::u32string widestText;  // what it stands for
};

// The flash an ATmega328P program takes besides the font's tables when it draws a line with the
// routines (avr-gcc -Os, -ffunction-sections -fdata-sections -Wl,--gc-sections): the routines
// and the empty program.
inline constexpr std::size_t kAvrProgramBesideTables = 4094;

// A firmware font as the command line would write it.
struct FirmwareFontPreview {
    ExportOptions options;
    GlyphModel model;
    std::string header;   // the bytes glyfora-export writes for these options
    QStringList warnings; // default characters the face lacks, drawn as the hollow box
    FirmwareFigures figures;
    std::optional<RuntimeFirmwareFont> font;
    std::u32string held; // the characters the font holds
};

// Makes the firmware font of options that ParseExportArguments gave (with --px), as
// glyfora-export does, face file and all; the line saying why not. A QGuiApplication must exist;
// the work may be done on another thread than the application's, one font at a time.
std::variant<FirmwareFontPreview, QString> MakeFirmwareFontPreview(const ExportOptions& options);

// The text drawn on a display of that size by the font's routines: each line of the text (split
// at line feeds) right to left, its right end at the display's right edge, the lines one line
// height apart from the top.
DisplayPicture DrawOnDisplay(const FirmwareFontPreview& font, const QString& text, int width, int height);

// The same text as the shaping engine draws it at the font's pixel size without antialiasing:
// each line a right-to-left paragraph right-aligned to the display's right edge, its baseline on
// the baseline of the routines' line.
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
