#pragma once

#include "set_reading.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// Set files on disk: read whole, written so that the old file stays whole until the new one is in
// its place, and never waiting on a named pipe that nothing reads or writes.
namespace pixlet {

// Why a file could not be read or written.
struct FileError {
    enum class Kind {
        CannotRead,  // missing, a folder, no permission, a loop of links; `detail` says which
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

// How long a named pipe or a device may keep the window waiting for its next bytes, or for room for
// them, before it is given up.
inline constexpr int PipeWaitMilliseconds = 2000;

// A set as a file holds it, with the format its first declaration is written in.
struct OpenedSet {
    CharacterSet characters;
    CodeFormat format;
};

// What a file on disk is, to tell whether another program replaced or changed it since: its device
// and inode, its size and its time of last change to the nanosecond.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The file a path names once every link is followed: the path itself when it is no link, or the end
// of its chain of links, which may not exist yet (the file a save creates). An error for a loop of
// links or a chain too long to follow, and for a folder on the way that cannot be searched.
std::variant<QString, FileError> followLinks(const QString& path);

// Whether `path`, its links followed, names an existing file (of any kind); an error as followLinks
// gives one, or when the file's state cannot be read.
std::variant<bool, FileError> fileExists(const QString& path);

// The stamp of the regular file `path` names; nothing when there is none (missing, a pipe, a device,
// an error).
std::optional<FileStamp> fileStamp(const QString& path);

// The set a file holds, read as UTF-8 text. A named pipe or a device is opened without waiting for
// a writer, and read only while bytes keep coming: one that nothing writes to is an error.
std::variant<OpenedSet, FileError> readSetFile(const QString& path);

// Writes `bytes` as the whole content of the file `path` names, following links. A regular file, or a
// new one, is replaced through a temporary file beside it that is written, synced and closed, each
// step checked, before it takes the old file's place, so that the file holds either the old content
// or the new whatever fails (a full disk, a lost device); the new file keeps the old one's
// permissions. An existing file that is not a regular file (a named pipe, a device) is written in
// place and stays what it is; a pipe that no program reads is an error, not a wait.
std::optional<FileError> writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace pixlet
