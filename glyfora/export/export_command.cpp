#include "export_command.h"

#include "arduino_library.h"
#include "argument_text.h"
#include "basic_output.h"
#include "c_output.h"
#include "export_options.h"
#include "export_warnings.h"
#include "firmware_font.h"
#include "form_sheet.h"
#include "letter_export.h"
#include "output_target.h"
#include "strings_file.h"

#include "extract/extraction.h"
#include "raster/font_families.h"
#include "raster/qt_text_drawer.h"
#include "text/windows1256.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageWriter>
#include <QRawFont>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace glyfora {
namespace {

constexpr qint64 kLargestFontFile = qint64(64) << 20;

void PrintLine(std::FILE* stream, const QByteArray& utf8) {
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
    std::fputc('\n', stream);
}

void Complain(const QString& message) {
    PrintLine(stderr, "glyfora-export: " + message.toUtf8());
}

int WriteFailed(const QString& message) {
    Complain(message);
    return kExitWriteFailed;
}

bool WriteStandardOutput(const QByteArray& bytes) {
    OutputTarget out("-");
    if (out.open() && out.write(bytes) && out.commit())
        return true;
    Complain(out.error());
    return false;
}

// One warning line when the face lacks some of the characters it is asked to draw: their forms
// come out empty or as the face's box for a missing letter.
bool WarnAboutMissingCharacters(const ExportOptions& options, QtTextDrawer& drawer) {
    Raster probe(1, 1);
    probe.setDrawingFont(options.font);
    // The joining letter is drawn only where the forms are cut by its width.
    std::string drawn = options.letters + options.top + options.bottom;
    if (options.forms != FormMethod::Exact)
        drawn += JoiningLetter;
    const std::string missing = drawer.MissingCharacters(probe, drawn);
    if (missing.empty())
        return false;
    QStringList names;
    for (char c : missing)
        names << QString::fromStdString(Windows1256ToUtf8(std::string_view(&c, 1)));
    Complain("warning: " + QString::fromStdString(options.font.family) + " cannot draw " + names.join(' ') +
             "; their forms will be empty or wrong");
    return true;
}

} // namespace

std::optional<QString> FontReplacement(const FontSpec& font) {
    // The face of the drawings answers at once when it is the family asked for; its engine is
    // then the one the drawings share, so that no second one is loaded.
    const QFont drawing = QtTextDrawer::ToQFont(font);
    const QRawFont face = QRawFont::fromFont(drawing, QFontDatabase::Any);
    if (face.isValid() && face.familyName().compare(drawing.family(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    QFont asked(QString::fromStdString(font.family));
    asked.setPointSize(font.pointSize);
    asked.setBold(font.bold);
    const QRawFont raw = QRawFont::fromFont(asked, QFontDatabase::Any);
    const QString drawn = raw.isValid() ? raw.familyName() : QFontInfo(asked).family();
    if (raw.isValid() && drawn.compare(asked.family(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return drawn.isEmpty() ? QStringLiteral("no face at all") : drawn;
}

namespace {

// A face file is read here, by the bytes of its name, and given to the font database; its first
// family is the one drawn. An error for a file that is not a regular file or holds no face.
std::variant<std::string, QString> LoadFontFile(const QString& option, const QString& fontFile) {
    const QByteArray path = ArgumentBytes(fontFile);
    const QString named = option + " \"" + PathForMessage(path) + "\": ";
    struct stat standing {};
    if (::stat(path.constData(), &standing) != 0)
        return named + QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISREG(standing.st_mode))
        return named + "not a regular file";
    if (standing.st_size > kLargestFontFile)
        return named + "larger than any font file (" + QString::number(kLargestFontFile >> 20) + " MiB)";
    std::FILE* file = std::fopen(path.constData(), "rb");
    if (!file)
        return named + QString::fromLocal8Bit(std::strerror(errno));
    QByteArray bytes(qsizetype(standing.st_size), '\0');
    const std::size_t read = std::fread(bytes.data(), 1, std::size_t(bytes.size()), file);
    std::fclose(file);
    if (read != std::size_t(bytes.size()))
        return named + "cannot be read whole";
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return named + "holds no TrueType or OpenType face this system can load";
    return families.first().toStdString();
}

// Every file the run reads, with the option that names it ("-" is standard input). An input
// option that names a file belongs here, so that no output can overwrite it.
std::vector<std::pair<const char*, QString>> InputFiles(const ExportOptions& options) {
    std::vector<std::pair<const char*, QString>> inputs;
    for (auto [option, path] :
         {std::pair{"--font-file", &options.fontFile}, std::pair{"--latin-font-file", &options.latinFontFile},
          std::pair{"--strings", &options.stringsPath},
          std::pair{"--shaped-strings", &options.shapedStringsPath}})
        if (!path->isEmpty())
            inputs.emplace_back(option, *path);
    return inputs;
}

// The regular file a path names, through any links ("-": the standard stream fd stands for).
// Nothing for a path that names no regular file: a FIFO, a device or a terminal may be both read
// and written without harm.
std::optional<std::pair<dev_t, ino_t>> RegularFile(const QByteArray& path, int fd) {
    struct stat standing {};
    if ((path == "-" ? ::fstat(fd, &standing) : ::stat(path.constData(), &standing)) != 0 ||
        !S_ISREG(standing.st_mode))
        return std::nullopt;
    return std::pair{standing.st_dev, standing.st_ino};
}

// An error when an output is one of the inputs, by any name or link: writing it would destroy
// what the run reads.
std::optional<QString> OutputIsAnInput(const ExportOptions& options) {
    const std::vector<std::pair<const char*, QString>> inputs = InputFiles(options);
    for (auto [option, path] :
         {std::pair{"-o", options.outputPath.isEmpty() ? QStringLiteral("-") : options.outputPath},
          std::pair{"--sheet", options.sheetPath}}) {
        if (path.isEmpty())
            continue;
        const QByteArray bytes = ArgumentBytes(path);
        const auto output = RegularFile(bytes, STDOUT_FILENO);
        if (!output)
            continue;
        for (const auto& [inputOption, inputPath] : inputs) {
            const QByteArray inputBytes = ArgumentBytes(inputPath);
            if (RegularFile(inputBytes, STDIN_FILENO) != output)
                continue;
            const QString output_name = bytes == "-" ? QStringLiteral("standard output")
                                                     : QString(option) + " \"" + PathForMessage(bytes) + "\"";
            const QString input_name = inputBytes == "-" ? QStringLiteral("standard input")
                                                         : "\"" + PathForMessage(inputBytes) + "\"";
            return output_name + " is the file that " + inputOption + " reads (" + input_name +
                   "): writing it would destroy the input; choose another output";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ReadInputs(ExportOptions& options) {
    for (auto [option, path, family] :
         {std::tuple{"--font-file", &options.fontFile, &options.font.family},
          std::tuple{"--latin-font-file", &options.latinFontFile, &options.latinFamily}}) {
        if (path->isEmpty())
            continue;
        auto loaded = LoadFontFile(option, *path);
        if (const auto* error = std::get_if<QString>(&loaded))
            return *error;
        *family = std::get<std::string>(loaded);
    }
    for (auto [option, path, strings] :
         {std::tuple{"--strings", &options.stringsPath, &options.strings},
          std::tuple{"--shaped-strings", &options.shapedStringsPath, &options.shapedStrings}}) {
        if (path->isEmpty())
            continue;
        StringsResult read = ReadStringsFile(option, *path);
        if (const auto* error = std::get_if<QString>(&read))
            return *error;
        *strings = std::move(std::get<std::vector<std::u32string>>(read));
    }
    return std::nullopt;
}

namespace {

// What one export makes: the data text, the sheet when one is asked for, and whether anything
// was warned about; failed when a message said why nothing can be made.
struct Made {
    std::string text;
    QImage picture;
    bool warned = false;
    bool failed = false;
};

bool Warn(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        Complain("warning: " + QString::fromStdString(line));
    return !lines.empty();
}

// The forms of the letters, as the window takes them or drawn alone.
Made MakeForms(const ExportOptions& options, bool withSheet) {
    Made made;
    QtTextDrawer drawer;
    made.warned = WarnAboutMissingCharacters(options, drawer);
    const std::vector<ExportedLetter> letters = ExportLetters(options, drawer);

    const bool c = options.format == ExportFormat::C;
    if (!c) {
        made.text = BasicText(letters);
        if (options.encoding == TextEncoding::Utf8)
            made.text = Windows1256ToUtf8(made.text);
    } else {
        CSource source = CSourceText(letters, options);
        made.warned = Warn(source.leftOut) || made.warned;
        made.text = std::move(source.text);
    }
    made.warned = Warn(FormWarnings(letters, options.font.pointSize, c)) || made.warned;
    made.warned = Warn(BandCutWarnings(letters)) || made.warned;

    if (withSheet) {
        if (options.forms == FormMethod::Both) {
            const std::vector<ExportedLetter> exact = ExportLetters(options, drawer, FormMethod::Exact);
            made.picture =
                DrawFormSheet({SheetMethod{"cut", &letters}, SheetMethod{"exact", &exact}}, options);
        } else {
            made.picture = DrawFormSheet(letters, options);
        }
    }
    return made;
}

// The firmware font: every glyph as the engine places it, in one header. A character the face
// lacks fails the run, so that no font with holes in it is written.
Made MakeFirmwareFont(const ExportOptions& options, bool withSheet) {
    Made made;
    QStringList lacking;
    auto glyphs = FirmwareGlyphs(options, &lacking);
    for (const QString& line : lacking)
        Complain("warning: " + line);
    made.warned = !lacking.isEmpty();
    if (const auto* missing = std::get_if<QStringList>(&glyphs)) {
        for (const QString& line : *missing)
            Complain(line);
        made.failed = true;
        return made;
    }
    const GlyphModel& model = std::get<GlyphModel>(glyphs);
    auto header = FirmwareFontText(model, options);
    if (const auto* error = std::get_if<QString>(&header)) {
        Complain(*error);
        made.failed = true;
        return made;
    }
    made.text = std::move(std::get<std::string>(header));
    if (withSheet)
        made.picture = DrawGlyphSheet(model);
    return made;
}

// The firmware font as an Arduino library folder, with its example sketches.
int ExportLibrary(const ExportOptions& options) {
    const Made made = MakeFirmwareFont(options, false);
    if (made.failed)
        return kExitBadArguments;
    QByteArray folder = ArgumentBytes(options.libraryPath);
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    LibraryDescription library;
    library.name = folder.mid(folder.lastIndexOf('/') + 1).toStdString();
    library.prefix = options.prefix;
    library.family = options.font.family;
    library.pixelSize = options.pixelSize;
    library.version = GLYFORA_VERSION;
    QString error;
    if (!WriteLibraryFolder(folder, ArduinoLibraryFiles(made.text, library), &error))
        return WriteFailed(error);
    return made.warned && options.strict ? kExitWarnings : kExitDone;
}

int Export(const ExportOptions& options) {
    const QByteArray outputPath =
        options.outputPath.isEmpty() ? QByteArray("-") : ArgumentBytes(options.outputPath);
    const QByteArray sheetPath = ArgumentBytes(options.sheetPath);
    if (!options.sheetPath.isEmpty() && SameFile(outputPath, sheetPath)) {
        Complain("-o and --sheet name the same file \"" + PathForMessage(sheetPath) + "\"");
        return kExitBadArguments;
    }
    if (const std::optional<QString> drawn = FontReplacement(options.font)) {
        Complain("the font family \"" + QString::fromStdString(options.font.family) +
                 "\" cannot be loaded: the engine would draw " + *drawn + " in its place");
        return kExitBadArguments;
    }
    if (!options.latinFamily.empty()) {
        FontSpec latin = options.font;
        latin.family = options.latinFamily;
        if (const std::optional<QString> drawn = FontReplacement(latin)) {
            Complain("the Latin font family \"" + QString::fromStdString(latin.family) +
                     "\" cannot be loaded: the engine would draw " + *drawn + " in its place");
            return kExitBadArguments;
        }
    }

    if (!options.libraryPath.isEmpty())
        return ExportLibrary(options);

    // Opened first, so that an output that cannot be written fails before the work is done.
    OutputTarget output(outputPath);
    if (!output.open())
        return WriteFailed(output.error());
    std::unique_ptr<OutputTarget> sheet;
    if (!options.sheetPath.isEmpty()) {
        sheet = std::make_unique<OutputTarget>(sheetPath);
        if (!sheet->open())
            return WriteFailed(sheet->error());
    }

    Made made = options.pixelSize > 0 ? MakeFirmwareFont(options, sheet != nullptr)
                                      : MakeForms(options, sheet != nullptr);
    if (made.failed)
        return kExitBadArguments;
    if (sheet) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        const QByteArray format = SheetFormat(sheetPath);
        if (!made.picture.save(&buffer, format.constData())) {
            Complain("cannot draw the sheet as " + QString::fromLatin1(format));
            return kExitWriteFailed;
        }
        if (!sheet->write(encoded))
            return WriteFailed(sheet->error());
    }
    const std::string& text = made.text;
    const bool warned = made.warned;
    if (!output.write(QByteArray::fromStdString(text)) || !output.commit())
        return WriteFailed(output.error());
    if (sheet && !sheet->commit())
        return WriteFailed(sheet->error());
    return warned && options.strict ? kExitWarnings : kExitDone;
}

} // namespace

void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform would still open DISPLAY for OpenGL; no display is needed at all.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_QPA_GENERIC_PLUGINS"})
        qunsetenv(name);
}

void KeepQtNotesOffStandardError() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            Complain("Qt: " + QString(message).replace('\n', ' '));
    });
}

QStringList CommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentText(QByteArray(argv[i]));
    return arguments;
}

int RunExportCommand(const QStringList& arguments) {
    const ParseResult result = ParseExportArguments(arguments, QFontDatabase::families());
    if (const auto* error = std::get_if<UsageError>(&result)) {
        Complain(error->message);
        return kExitBadArguments;
    }
    const ParsedArguments& parsed = std::get<ParsedArguments>(result);
    switch (parsed.command) {
    case ExportCommand::Help:
        return WriteStandardOutput(ExportHelpText().toUtf8()) ? kExitDone : kExitWriteFailed;
    case ExportCommand::Version:
        return WriteStandardOutput(ExportVersionText().toUtf8()) ? kExitDone : kExitWriteFailed;
    case ExportCommand::ListFonts: {
        const QStringList families = PersianCapableFamilies();
        if (families.isEmpty()) {
            Complain(
                "no installed font family can write Persian: install a face with Persian letters, or give "
                "a font file to an export with --font-file");
            return kExitWriteFailed;
        }
        return WriteStandardOutput((families.join('\n') + '\n').toUtf8()) ? kExitDone : kExitWriteFailed;
    }
    case ExportCommand::Export:
        break;
    }
    ExportOptions options = parsed.options;
    if (const std::optional<QString> error = OutputIsAnInput(options)) {
        Complain(*error);
        return kExitBadArguments;
    }
    if (const std::optional<QString> error = ReadInputs(options)) {
        Complain(*error);
        return kExitBadArguments;
    }
    return Export(options);
}

} // namespace glyfora
