// glyfora-export: a font's letters in their four contextual forms, as BASIC data or C arrays,
// from the command line.
#include "export_command.h"

#include <QGuiApplication>

#include <csignal>

int main(int argc, char** argv) {
    // The command line is read here alone: Qt is given none of it, so no value is taken for one of Qt's own
    // options.
    const QStringList arguments = glyfora::CommandLineArguments(argc, argv);
    // A reader that goes away is a failed write, told and ended with status 1, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    glyfora::UseOffscreenPlatform();
    glyfora::KeepQtNotesOffStandardError();
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return glyfora::RunExportCommand(arguments);
}
