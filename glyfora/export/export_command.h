#pragma once

#include "export_options.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace glyfora {

inline constexpr int kExitDone = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitWarnings = 3; // with --strict, a run that warned

// A tool for build scripts needs no display: Qt's offscreen platform is used whatever DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM hold, and those are taken out of this process's
// environment. The offscreen platform draws with the same fonts and the same engine as the
// window. Call it before the QGuiApplication is made.
void UseOffscreenPlatform();

// Qt's own notes on the environment (a missing runtime folder and the like) would break the rule
// that standard error holds only the program's lines, so only its critical messages are passed on,
// each as one line. Call it before the QGuiApplication is made.
void KeepQtNotesOffStandardError();

// The command line as the program received it, as ArgumentText decodes it: UTF-8, with every
// other byte kept, so that file names come back byte for byte.
QStringList CommandLineArguments(int argc, const char* const* argv);

// The face the engine draws for the family asked for, when it is another than the one asked for:
// a face that cannot be loaded, or that the engine replaces by another, would give another
// face's glyphs without a word.
std::optional<QString> FontReplacement(const FontSpec& font);

// Reads the files the options name besides the outputs, as a run does: the face files (given to
// the font database, their first family becoming the options' family) and the strings. The
// line saying why not.
std::optional<QString> ReadInputs(ExportOptions& options);

// Runs glyfora-export with the given command line (arguments[0] is the program) and gives its
// exit status. A QGuiApplication must exist.
int RunExportCommand(const QStringList& arguments);

} // namespace glyfora
