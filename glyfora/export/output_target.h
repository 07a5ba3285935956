#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace glyfora {

// The place one output goes, named by the bytes the shell passed ("-" for standard output).
//
// A regular file, or a name where nothing stands yet, is written whole or not at all: into a
// temporary file beside it, synced and renamed over it on commit, removed on any failure, so
// that the old file stays as it was. Anything else that already stands there (a FIFO, a
// character device, a terminal) is opened and written as it is and never replaced. A symbolic
// link is followed: its target is written, the link stays.
class OutputTarget {
  public:
    explicit OutputTarget(QByteArray path);
    ~OutputTarget(); // removes the temporary file of an output not committed
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    bool open();
    bool write(const QByteArray& bytes);
    // Everything written reaches its place: flushed, synced where that means anything, closed
    // and renamed.
    bool commit();

    // After a failure: one line naming the path and the system's reason.
    const QString& error() const { return error_; }
    bool isStandardOutput() const { return path_ == "-"; }

  private:
    bool fail(const char* doing, int error);
    bool writeAll(const char* data, qsizetype size);

    QByteArray path_;
    QByteArray target_;    // the file the rename replaces: the link's target for a link
    QByteArray temporary_; // empty when written in place
    int fd_ = -1;
    bool ownsFd_ = false;
    QString error_;
};

// How a message shows a path: its UTF-8 text, with each byte that is not part of UTF-8 as \xHH.
QString PathForMessage(const QByteArray& path);

// Whether two output paths name the same file, also through links or other spellings: the same
// device and inode for files that stand, the same folder and name for those that do not.
bool SameFile(const QByteArray& a, const QByteArray& b);

} // namespace glyfora
