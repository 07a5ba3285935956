#pragma once

#include "set_reading.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// Set files on disk: read whole, written so that no half-written file is ever left.
namespace pixlet {

// Why a file could not be read or written.
struct FileError {
    enum class Kind {
        CannotRead,  // missing, a folder, no permission; `detail` says which
        TooLarge,    // larger than a set file can sensibly be
        CannotWrite, // `detail` says why
        Unreadable,  // read, but its text gives no set: `set` says why
    };

    Kind kind;
    QString detail = {};
    SetError set{SetError::Kind::NoDeclarations};
};

// A set file is a few kilobytes; anything larger than this is not one.
inline constexpr qint64 MaxSetFileBytes = 1 << 20;

// A set as a file holds it, with the format its first declaration is written in.
struct OpenedSet {
    CharacterSet characters;
    CodeFormat format;
};

// The set a file holds, read as UTF-8 text.
std::variant<OpenedSet, FileError> readSetFile(const QString& path);

// Writes `bytes` as the whole content of `path`. A regular file, or a new one, is replaced at once
// through a temporary file beside it, so that it holds either the old content or the new; an
// existing file that is not a regular file (a named pipe, a device) is written in place and stays
// what it is.
std::optional<FileError> writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace pixlet
