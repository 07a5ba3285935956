#pragma once

#include "packing.h"

#include "extract/engine_glyphs.h"
#include "raster/font_spec.h"

#include <QString>
#include <QStringList>

#include <string>
#include <variant>
#include <vector>

namespace glyfora {

enum class ExportFormat { Basic, C };
enum class TextEncoding { Windows1256, Utf8 };

// How the forms are taken from the drawings: cut by the joining letter's width as the window
// does, each drawn alone between zero-width joiners, or both (the output holds the cut forms,
// the sheet shows both side by side).
enum class FormMethod { Cut, Exact, Both };

// Everything one export makes, as the command line asked for it.
struct ExportOptions {
    FontSpec font;       // the installed family's own spelling; ink black, never italic
    std::string letters; // Windows-1256 bytes, each once, in the order given
    std::string top = "\xC2";
    std::string bottom = "\xE3";
    int calibration = 0;
    FormMethod forms = FormMethod::Cut;
    ExportFormat format = ExportFormat::Basic;
    TextEncoding encoding = TextEncoding::Windows1256;
    Packing packing = Packing::RowsLsb; // C output only
    bool packingChosen = false;         // --pack given: the firmware font's glyphs pack so too
    // The paths as ArgumentText gives them; ArgumentBytes gives back the shell's bytes.
    QString outputPath;  // empty: standard output
    QString sheetPath;   // empty: no sheet; "-": standard output
    QString fontFile;    // a TrueType or OpenType file to load: font.family is then its family
    bool strict = false; // any warning ends the run with status 3

    // The firmware font: a C header that draws whole lines of text, asked for with a pixel size.
    int pixelSize = 0;               // 0: no firmware font, the forms at the point size
    std::string prefix = "glyph";    // of every symbol and macro of the header
    int bpp = 1;                     // bits of coverage a pixel: 1, or 2, 4, 8 antialiased
    int phases = 1;                  // an antialiased font's coverage at 1, 2 or 4 phases of the pen
    bool arabicYeh = false;          // byte 0xED and U+064A drawn as Arabic yeh, not Persian
    bool defaultCharacters = true;   // the script's alphabet, digits and punctuation
    std::u32string extraCharacters;  // from --letters, each once, in the order given
    QString libraryPath;             // --arduino-library: the folder to write, in place of -o
    Script script = Script::Persian; // whose letters the default characters are
    // --strings: the font holds the characters of these strings (with --letters and space)
    // instead of the defaults, unless keepDefaultCharacters. The command reads the file into
    // strings; "-" is standard input.
    QString stringsPath;
    bool keepDefaultCharacters = false;
    std::vector<std::u32string> strings;
    // --shaped-strings: each string laid out by the engine, kept as its glyphs and their places.
    QString shapedStringsPath;
    std::vector<std::u32string> shapedStrings;
    // --latin-font or --latin-font-file: the face of the Latin letters, ASCII digits and
    // punctuation (the command loads the file and sets the family).
    std::string latinFamily;
    QString latinFontFile;
};

enum class ExportCommand { Export, Help, Version, ListFonts };

struct ParsedArguments {
    ExportCommand command = ExportCommand::Export;
    ExportOptions options; // set only for ExportCommand::Export
};

// A command line that cannot be run. The message is one line, without the program's name.
struct UsageError {
    QString message;
};

using ParseResult = std::variant<ParsedArguments, UsageError>;

// Reads a command line (arguments[0] is the program) against the installed font families.
ParseResult ParseExportArguments(const QStringList& arguments, const QStringList& installedFamilies);

// The installed families whose names come nearest to a name that matched none of them, nearest
// first: those that hold the name or are held by it, then by edit distance, ignoring case.
QStringList ClosestFamilies(const QString& name, const QStringList& families, int count);

// Every name of every option as the command line spells it ("--font", "-o"), in the order --help
// lists them.
QStringList ExportOptionNames();

// The image format a sheet's name asks for, as Qt's image writers name it ("png", "bmp",
// "jpeg" ...), "png" for "-"; empty for a suffix no writer knows, or none.
QByteArray SheetFormat(const QByteArray& path);

QString ExportHelpText();
QString ExportVersionText();

} // namespace glyfora
