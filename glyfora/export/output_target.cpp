/*
 * Carries one output's bytes to their place through a single descriptor. open() picks one of three
 * ways: standard output, an existing non-regular file written in place, or a temporary file that
 * commit() renames over the target. temporary_ then tells commit() and the destructor which way
 * was taken, and ownsFd_ tells whether the descriptor is theirs to close. The first failure stays
 * in error_ and makes later write() and commit() calls return false, so open() comes first and
 * commit() last.
 */
#include "output_target.h"

#include "argument_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyfora {
namespace {

// The folder part of a path, "." when it has none.
QByteArray Folder(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    // A slash at index 0 is the root itself, where left(0) would give an empty name; "out/a.h"
    // gives "out".
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseName(const QByteArray& path) {
    // With no slash lastIndexOf gives -1, so mid(0) keeps the whole path.
    return path.mid(path.lastIndexOf('/') + 1);
}

// The path with every link and "." or ".." resolved, for a file that need not stand yet: a link
// that points nowhere yet stands for the name it points to.
QByteArray Resolved(QByteArray path) {
    // The bound ends a cycle of links; the path reached by then is resolved by its folder below.
    for (int links = 0; links < 40; ++links) {
        if (char* real = realpath(path.constData(), nullptr)) {
            QByteArray resolved(real);
            std::free(real);
            return resolved;
        }
        struct stat link {};
        if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            break;
        // One byte more than the link's size: a result that fills the buffer means the link grew
        // after lstat and may be cut short.
        QByteArray points(std::size_t(link.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), points.data(), std::size_t(points.size()));
        if (n <= 0 || n >= points.size())
            break;
        points.truncate(n);
        // A relative link counts from the folder that holds it: "out/a" pointing to "b" becomes
        // "out/b".
        path = points.startsWith('/') ? points : Folder(path) + '/' + points;
    }
    // realpath fails for a file that does not stand, so only the folder is resolved and the name
    // put back after it.
    if (char* real = realpath(Folder(path).constData(), nullptr)) {
        QByteArray resolved(real);
        std::free(real);
        return resolved + '/' + BaseName(path);
    }
    return path;
}

// umask has no call that only reads it, so it is set to 0 and put back at once.
mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

QString PathForMessage(const QByteArray& path) {
    return ArgumentForMessage(ArgumentText(path));
}

bool SameFile(const QByteArray& a, const QByteArray& b) {
    struct stat sa {};
    struct stat sb {};
    const bool aStands = a != "-" && ::stat(a.constData(), &sa) == 0;
    const bool bStands = b != "-" && ::stat(b.constData(), &sb) == 0;
    if (aStands && bStands)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A name that stands and one that does not cannot be the same file; the names are compared
    // only when neither stands.
    if (aStands != bStands)
        return false;
    if (a == "-" || b == "-")
        return false; // standard output twice is a matter for the command line
    return Resolved(a) == Resolved(b);
}

OutputTarget::OutputTarget(QByteArray path) : path_(std::move(path)) {}

OutputTarget::~OutputTarget() {
    if (ownsFd_ && fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

bool OutputTarget::fail(const char* doing, int error) {
    // Only the first failure is worded, as later ones may merely follow from it. It returns false
    // so that callers can end with "return fail(...)"; the descriptor stays open for the
    // destructor.
    if (error_.isEmpty()) {
        const QString place = isStandardOutput() ? QStringLiteral("standard output")
                                                 : QChar('"') + PathForMessage(path_) + QChar('"');
        error_ = QStringLiteral("cannot %1 %2: %3")
                     .arg(QString::fromLatin1(doing), place, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
    return false;
}

bool OutputTarget::open() {
    if (isStandardOutput()) {
        fd_ = STDOUT_FILENO;
        return true;
    }
    struct stat standing {};
    // stat follows links: a link to a FIFO is treated as a FIFO, and a link that points nowhere as
    // a file not yet standing.
    const bool stands = ::stat(path_.constData(), &standing) == 0;
    if (stands && !S_ISREG(standing.st_mode)) {
        if (S_ISDIR(standing.st_mode))
            return fail("write", EISDIR);
        // A FIFO waits here for its reader, as any writer of it does.
        fd_ = ::open(path_.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            return fail("open", errno);
        ownsFd_ = true;
        return true;
    }
    // rename would replace a link itself, so the name it leads to is found first.
    target_ = Resolved(path_);
    // The same folder keeps both names on one file system, which rename needs. mkostemp writes
    // over the six X's in place, so pattern then holds the real name.
    QByteArray pattern = Folder(target_) + "/." + BaseName(target_) + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail("write", errno);
    ownsFd_ = true;
    // Set only once the file exists, so that a failed mkostemp leaves nothing to unlink.
    temporary_ = pattern;
    // The new file keeps the old one's permissions, or takes those any new file would.
    const mode_t mode = stands ? (standing.st_mode & 07777) : (0666 & ~CurrentUmask());
    // mkostemp creates the file for its owner alone, so the mode must be set: with a umask of 022
    // a new file gets 0666 & ~022 = 0644.
    if (::fchmod(fd_, mode) != 0)
        return fail("write", errno);
    return true;
}

bool OutputTarget::writeAll(const char* data, qsizetype size) {
    // One write may take fewer bytes than asked: of 10 bytes with 4 taken, the next turn offers
    // the other 6.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write", errno);
        }
        // Nothing taken without an error would repeat this loop without end, so it is told as a
        // full disk.
        if (n == 0)
            return fail("write", ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool OutputTarget::write(const QByteArray& bytes) {
    return error_.isEmpty() && writeAll(bytes.constData(), bytes.size());
}

bool OutputTarget::commit() {
    if (!error_.isEmpty())
        return false;
    if (temporary_.isEmpty()) {
        // Written in place: a FIFO, a device or standard output, where a sync has no meaning.
        if (ownsFd_) {
            // Cleared before the close, so that the destructor does not close the same descriptor
            // number again, even when this close fails.
            ownsFd_ = false;
            if (::close(fd_) != 0)
                return fail("write", errno);
        }
        return true;
    }
    // Synced before the rename, so that after a crash the target's name does not stand for data
    // that never reached the disk.
    if (::fsync(fd_) != 0)
        return fail("write", errno);
    ownsFd_ = false;
    if (::close(fd_) != 0)
        return fail("write", errno);
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return fail("write", errno);
    // The temporary name is gone after the rename; clearing it leaves the destructor nothing to
    // unlink.
    temporary_.clear();
    return true;
}

} // namespace glyfora
