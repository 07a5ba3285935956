#include "display_check.h"
#include "firmware_font_window.h"
#include "main_window.h"

#include "export/export_command.h"
#include "export/export_options.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

namespace {

// glyfora --firmware-font [OPTIONS]: the window opens with the firmware font window on the
// settings of glyfora-export's options; a command line glyfora-export would refuse ends here with
// its message and status.
constexpr const char* kFirmwareFontOption = "--firmware-font";

void Complain(const QString& message) {
    const QByteArray line = "glyfora: " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    desktop::StartDisplayCheck("glyfora");
    QApplication app(argc, argv);
    desktop::FinishDisplayCheck();
    // Qt has taken its own options (-reverse, -style ...) out of argv.
    const QStringList arguments = glyfora::CommandLineArguments(argc, argv);
    glyfora::TForm1 Form1;
    if (arguments.size() > 1 && arguments[1] == QLatin1String(kFirmwareFontOption)) {
        const QStringList options = arguments.mid(2);
        for (const char* command : {"-h", "--help", "--version", "--list-fonts"})
            if (options.contains(QLatin1String(command)))
                return glyfora::RunExportCommand(QStringList{"glyfora-export"} + options);
        const auto settings = glyfora::FirmwareFontSettingsFrom(options, QFontDatabase::families(),
                                                                Form1.firmwareFontSettings().family);
        if (const auto* error = std::get_if<glyfora::UsageError>(&settings)) {
            Complain(error->message);
            return glyfora::kExitBadArguments;
        }
        Form1.show();
        Form1.openFirmwareFont(std::get<glyfora::FirmwareFontSettings>(settings));
        return app.exec();
    }
    Form1.show();
    return app.exec();
}
