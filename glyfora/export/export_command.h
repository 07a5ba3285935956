#pragma once

#include <QStringList>

namespace glyfora {

inline constexpr int kExitDone = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadArguments = 2;

// A tool for build scripts must run where there is no display: without DISPLAY and
// WAYLAND_DISPLAY, and unless the user chose a platform, Qt's offscreen platform is used. Call it
// before the QGuiApplication is made.
void UseOffscreenPlatformWhenHeadless();

// Qt's own notes on the environment (a missing runtime folder and the like) would break the rule
// that standard error holds only the program's lines, so only its critical messages are passed on,
// each as one line. Call it before the QGuiApplication is made.
void KeepQtNotesOffStandardError();

// The command line as the program received it, decoded as UTF-8.
QStringList Utf8Arguments(int argc, const char* const* argv);

// Runs glyfora-export with the given command line (arguments[0] is the program) and gives its
// exit status. A QGuiApplication must exist.
int RunExportCommand(const QStringList& arguments);

} // namespace glyfora
