#include "set_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pixlet {

std::variant<OpenedSet, FileError> readSetFile(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        return FileError{FileError::Kind::CannotRead,
                         QFileInfo(path).isDir() ? QStringLiteral("is a folder") : file.errorString()};
    }
    // One byte more than the limit tells a file at the limit from a larger one, also for pipes,
    // whose size is not known before.
    const QByteArray bytes = file.read(MaxSetFileBytes + 1);
    if (bytes.size() > MaxSetFileBytes) {
        return FileError{FileError::Kind::TooLarge, {}};
    }
    if (file.error() != QFileDevice::NoError) {
        return FileError{FileError::Kind::CannotRead, file.errorString()};
    }
    CodeFormat format = CodeFormat::C;
    SetReading reading = readCharacterSet(QString::fromUtf8(bytes), &format);
    if (const auto* error = std::get_if<SetError>(&reading)) {
        return FileError{FileError::Kind::Unreadable, {}, *error};
    }
    return OpenedSet{std::get<CharacterSet>(reading), format};
}

std::optional<FileError> writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            return FileError{FileError::Kind::CannotWrite, file.errorString()};
        }
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return FileError{FileError::Kind::CannotWrite, why};
    }
    return std::nullopt;
}

} // namespace pixlet
