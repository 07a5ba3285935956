#include "export_command.h"

#include "basic_output.h"
#include "c_output.h"
#include "export_options.h"
#include "form_sheet.h"
#include "letter_export.h"

#include "extract/extraction.h"
#include "raster/font_families.h"
#include "raster/qt_text_drawer.h"
#include "text/windows1256.h"

#include <QFontDatabase>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace glyfora {
namespace {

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
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
    return std::fflush(stdout) == 0 && written;
}

// An output file that appears whole when committed and not at all otherwise: it is written to a
// temporary file beside the target and renamed over it.
class OutputFile {
  public:
    explicit OutputFile(const QString& path) : file_(path) {}

    bool open() { return file_.open(QIODevice::WriteOnly) || fail(); }
    bool write(const QByteArray& bytes) { return file_.write(bytes) == bytes.size() || fail(); }
    bool writePng(const QImage& image) { return image.save(&file_, "PNG") || fail(); }
    bool commit() { return file_.commit() || fail(); }
    const QString& error() const { return error_; }

  private:
    bool fail() {
        if (error_.isEmpty())
            error_ = "cannot write \"" + file_.fileName() + "\": " + file_.errorString();
        return false;
    }

    QSaveFile file_;
    QString error_;
};

// One warning line when the face lacks some of the characters it is asked to draw: their forms
// come out empty or as the face's box for a missing letter.
void WarnAboutMissingCharacters(const ExportOptions& options, QtTextDrawer& drawer) {
    Raster probe(1, 1);
    probe.setDrawingFont(options.font);
    // The joining letter is drawn only where the forms are cut by its width.
    std::string drawn = options.letters + options.top + options.bottom;
    if (options.forms != FormMethod::Exact)
        drawn += JoiningLetter;
    const std::string missing = drawer.MissingCharacters(probe, drawn);
    if (missing.empty())
        return;
    QStringList names;
    for (char c : missing)
        names << QString::fromStdString(Windows1256ToUtf8(std::string_view(&c, 1)));
    Complain("warning: " + QString::fromStdString(options.font.family) + " cannot draw " + names.join(' ') +
             "; their forms will be empty or wrong");
}

int Export(const ExportOptions& options) {
    std::unique_ptr<OutputFile> output;
    std::unique_ptr<OutputFile> sheet;
    // Opened first, so that an output that cannot be written fails before the work is done.
    if (!options.outputPath.isEmpty()) {
        output = std::make_unique<OutputFile>(options.outputPath);
        if (!output->open())
            return WriteFailed(output->error());
    }
    if (!options.sheetPath.isEmpty()) {
        sheet = std::make_unique<OutputFile>(options.sheetPath);
        if (!sheet->open())
            return WriteFailed(sheet->error());
    }

    QtTextDrawer drawer;
    WarnAboutMissingCharacters(options, drawer);
    const std::vector<ExportedLetter> letters = ExportLetters(options, drawer);

    std::string text;
    if (options.format == ExportFormat::Basic) {
        text = BasicText(letters);
        if (options.encoding == TextEncoding::Utf8)
            text = Windows1256ToUtf8(text);
    } else {
        CSource source = CSourceText(letters, options);
        for (const std::string& line : source.leftOut)
            Complain(QString::fromStdString(line));
        text = std::move(source.text);
    }
    const QByteArray bytes = QByteArray::fromStdString(text);

    if (sheet) {
        QImage picture;
        if (options.forms == FormMethod::Both) {
            const std::vector<ExportedLetter> exact = ExportLetters(options, drawer, FormMethod::Exact);
            picture = DrawFormSheet({SheetMethod{"cut", &letters}, SheetMethod{"exact", &exact}}, options);
        } else {
            picture = DrawFormSheet(letters, options);
        }
        if (!sheet->writePng(picture))
            return WriteFailed(sheet->error());
    }
    if (output) {
        if (!output->write(bytes) || !output->commit())
            return WriteFailed(output->error());
    } else if (!WriteStandardOutput(bytes)) {
        return WriteFailed("cannot write to standard output");
    }
    if (sheet && !sheet->commit())
        return WriteFailed(sheet->error());
    return kExitDone;
}

} // namespace

void UseOffscreenPlatformWhenHeadless() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void KeepQtNotesOffStandardError() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            Complain("Qt: " + QString(message).replace('\n', ' '));
    });
}

QStringList Utf8Arguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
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
        return WriteStandardOutput(families.isEmpty() ? QByteArray() : (families.join('\n') + '\n').toUtf8())
                   ? kExitDone
                   : kExitWriteFailed;
    }
    case ExportCommand::Export:
        break;
    }
    return Export(parsed.options);
}

} // namespace glyfora
