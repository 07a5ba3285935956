#include "set_file.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pixlet {
namespace {

// As many links as the system itself follows in one path before it calls the chain a loop.
constexpr int MaxLinks = 40;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError readError(int error) {
    return FileError{FileError::Kind::CannotRead, systemReason(error)};
}

FileError writeError(int error) {
    return FileError{FileError::Kind::CannotWrite, systemReason(error)};
}

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The folder a path lies in, as written, with "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file descriptor closed when it goes out of scope, for the paths that give up early.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int get() const { return fd; }
    // Closes it now and says whether the close went well (on some file systems it reports a failed
    // write).
    int close() {
        const int result = ::close(fd);
        fd = -1;
        return result < 0 ? errno : 0;
    }

  private:
    int fd;
};

// Waits for the pipe or device behind `fd` to be ready for `events`; false when it was not within
// PipeWaitMilliseconds.
bool waitFor(int fd, short events) {
    pollfd watched{fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, PipeWaitMilliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Writes all of `bytes` to `fd`, each write's result checked: a short write goes on from where it
// stopped, a failure is the system's reason. On a non-blocking descriptor a full pipe is waited on for
// a while, then given up.
int writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT)) {
                return ETIMEDOUT;
            }
            continue;
        }
        if (written < 0) {
            return errno;
        }
        if (written == 0) {
            return ENOSPC; // no progress and no reason: nothing more fits
        }
        next += written;
        left -= written;
    }
    return 0;
}

// The mode a new file gets: what the user's file creation mask leaves of rw for everyone.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::optional<FileError> writeInPlace(const std::string& target, const QByteArray& bytes) {
    // Without O_NONBLOCK, opening a pipe that no program reads would wait for a reader.
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return errno == ENXIO ? FileError{FileError::Kind::CannotWrite,
                                          QStringLiteral("no program reads from this named pipe")}
                              : writeError(errno);
    }
    if (const int error = writeAll(file.get(), bytes); error != 0) {
        return error == ETIMEDOUT ? FileError{FileError::Kind::CannotWrite,
                                              QStringLiteral("the reader stopped taking bytes")}
                                  : writeError(error);
    }
    if (const int error = file.close(); error != 0) {
        return writeError(error);
    }
    return std::nullopt;
}

// A new file beside `target` takes its place: written, synced and closed, then renamed over it, and
// the folder synced so that the rename lasts. The temporary file is removed on any failure.
std::optional<FileError> replaceRegular(const std::string& target, const QByteArray& bytes,
                                        std::optional<mode_t> oldMode) {
    const std::string folder = folderOf(target);
    const std::size_t slash = target.rfind('/');
    std::string temporary =
        folder + "/." + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return writeError(errno);
    }
    const auto failed = [&temporary](int error) {
        ::unlink(temporary.c_str());
        return writeError(error);
    };
    if (::fchmod(file.get(), oldMode.value_or(newFileMode())) != 0) {
        return failed(errno);
    }
    if (const int error = writeAll(file.get(), bytes); error != 0) {
        return failed(error);
    }
    if (::fsync(file.get()) != 0) {
        return failed(errno);
    }
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) {
        return failed(errno);
    }
    if (written.st_size != bytes.size()) {
        return failed(EIO); // the file holds other than what was written
    }
    if (const int error = file.close(); error != 0) {
        return failed(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return failed(errno);
    }
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0) {
        return writeError(errno);
    }
    // Some file systems cannot sync a folder and say so with EINVAL; the rename stands there anyway.
    if (::fsync(folderFd.get()) != 0 && errno != EINVAL) {
        return writeError(errno);
    }
    return std::nullopt;
}

} // namespace

std::variant<QString, FileError> followLinks(const QString& path) {
    std::string current = localPath(path);
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return QFile::decodeName(current.c_str()); // the file a save creates
            }
            return readError(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return QFile::decodeName(current.c_str());
        }
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            return readError(errno);
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative link is read from the folder the link lies in.
        current = target.starts_with('/') || current.find('/') == std::string::npos
                      ? target
                      : current.substr(0, current.rfind('/') + 1) + target;
    }
    return readError(ELOOP);
}

std::variant<bool, FileError> fileExists(const QString& path) {
    const std::variant<QString, FileError> target = followLinks(path);
    if (const auto* error = std::get_if<FileError>(&target)) {
        return *error;
    }
    struct stat status {};
    if (::stat(localPath(std::get<QString>(target)).c_str(), &status) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    return readError(errno);
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat status {};
    if (::stat(localPath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
                     static_cast<qint64>(status.st_size),
                     static_cast<qint64>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

std::variant<OpenedSet, FileError> readSetFile(const QString& path) {
    // Without O_NONBLOCK, opening a pipe that no program writes to would wait for a writer.
    Descriptor file(::open(localPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return readError(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return readError(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return FileError{FileError::Kind::CannotRead, QStringLiteral("is a folder")};
    }
    // One byte more than the limit tells a file at the limit from a larger one, also for pipes,
    // whose size is not known before.
    QByteArray bytes;
    char buffer[16384];
    while (bytes.size() <= MaxSetFileBytes) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(file.get(), POLLIN)) {
                return FileError{FileError::Kind::CannotRead, QStringLiteral("no more bytes came from it")};
            }
            continue;
        }
        if (got < 0) {
            return readError(errno);
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, got);
    }
    if (bytes.size() > MaxSetFileBytes) {
        return FileError{FileError::Kind::TooLarge, {}};
    }
    if (bytes.isEmpty() && S_ISFIFO(status.st_mode)) {
        return FileError{FileError::Kind::CannotRead, QStringLiteral("no program writes to this named pipe")};
    }
    CodeFormat format = CodeFormat::C;
    SetReading reading = readCharacterSet(QString::fromUtf8(bytes), &format);
    if (const auto* error = std::get_if<SetError>(&reading)) {
        return FileError{FileError::Kind::Unreadable, {}, *error};
    }
    return OpenedSet{std::get<CharacterSet>(reading), format};
}

std::optional<FileError> writeWholeFile(const QString& path, const QByteArray& bytes) {
    const std::variant<QString, FileError> followed = followLinks(path);
    if (const auto* error = std::get_if<FileError>(&followed)) {
        return FileError{FileError::Kind::CannotWrite, error->detail};
    }
    const std::string target = localPath(std::get<QString>(followed));
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return writeError(errno);
        }
        return replaceRegular(target, bytes, std::nullopt);
    }
    if (S_ISDIR(status.st_mode)) {
        return FileError{FileError::Kind::CannotWrite, QStringLiteral("is a folder")};
    }
    if (!S_ISREG(status.st_mode)) {
        return writeInPlace(target, bytes);
    }
    return replaceRegular(target, bytes, status.st_mode & 07777);
}

} // namespace pixlet
