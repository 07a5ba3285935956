#pragma once

#include "character_set.h"
#include "line_reading.h"
#include "set_file.h"

#include <QString>

#include <vector>

// What the window says in two languages: how to load a line, why a line or a file did not load, and
// its questions. Persian stands on the first line and English on the second, each line marked with its
// own direction so that neither takes the other's.
namespace pixlet {

// The tooltip of Text1 while it holds no error.
QString loadHint();

// Why a line gives no character, naming the value by its place and as the line writes it (a long one
// only by its start).
QString lineErrorText(const LineError& error);

// A line cut to the most that Text1 holds.
QString lineTooLongText(int limit);

// Why a set file could not be opened or saved.
QString fileErrorText(const FileError& error, const QString& path);

// The question before unsaved changes are lost.
QString unsavedChangesText();

// The question before a save overwrites a file that changed on disk since it was opened or saved.
QString changedOnDiskText(const QString& path);

// A name typed into the line that cannot name an array: not an identifier, or a reserved one.
QString badNameText(const QString& name);

// The names the set was just written under in place of the user's own.
QString renamedText(const std::vector<Renaming>& renamed);

// The longest part of a bad value that a message quotes.
inline constexpr int QuotedLength = 20;

} // namespace pixlet
