#include "drawn_grid.h"
#include "set_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <iterator>
#include <string>

namespace {

using pixlet::FileError;

std::string contentOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const QString& path, const std::string& content) {
    std::ofstream(path.toStdString(), std::ios::binary) << content;
}

class SetFileTest : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

TEST_F(SetFileTest, ARegularFileIsReplacedWholeAndNothingElseIsLeft) {
    const QString file = path("set.h");
    writeFile(file, "old content that is longer than the new one\n");
    ASSERT_EQ(pixlet::writeWholeFile(file, "new\n"), std::nullopt);
    EXPECT_EQ(contentOf(file), "new\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.h"});

    ASSERT_EQ(pixlet::writeWholeFile(path("fresh.h"), "fresh\n"), std::nullopt);
    EXPECT_EQ(contentOf(path("fresh.h")), "fresh\n");

    const std::optional<FileError> intoMissing = pixlet::writeWholeFile(path("missing/set.h"), "new\n");
    ASSERT_NE(intoMissing, std::nullopt);
    EXPECT_EQ(intoMissing->kind, FileError::Kind::CannotWrite);
}

TEST_F(SetFileTest, AFileThatCannotBeWrittenStaysAsItWas) {
    const QString file = path("set.h");
    writeFile(file, "old\n");
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0500), 0);
    const bool folderIsLocked = ::access(path("probe").toLocal8Bit().constData(), F_OK) != 0 &&
                                !QFile(path("probe")).open(QIODevice::WriteOnly);
    const std::optional<FileError> error = pixlet::writeWholeFile(file, "new\n");
    ::chmod(folder.path().toLocal8Bit().constData(), 0700);
    if (!folderIsLocked) {
        GTEST_SKIP() << "the folder's permissions do not bind this user (root)";
    }
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind, FileError::Kind::CannotWrite);
    EXPECT_FALSE(error->detail.isEmpty());
    EXPECT_EQ(contentOf(file), "old\n");
}

// A link stays a link; the file it points to takes the content.
TEST_F(SetFileTest, ALinkIsFollowed) {
    writeFile(path("target.h"), "old\n");
    ASSERT_TRUE(QFile::link(path("target.h"), path("link.h")));
    ASSERT_EQ(pixlet::writeWholeFile(path("link.h"), "new\n"), std::nullopt);
    EXPECT_TRUE(QFileInfo(path("link.h")).isSymLink());
    EXPECT_EQ(contentOf(path("target.h")), "new\n");
}

// A named pipe is written in place, and stays a pipe.
TEST_F(SetFileTest, ANamedPipeIsWrittenInPlace) {
    const QString pipe = path("pipe.h");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    auto read = std::async(std::launch::async, [&pipe] { return contentOf(pipe); });
    ASSERT_EQ(pixlet::writeWholeFile(pipe, "through the pipe\n"), std::nullopt);
    EXPECT_EQ(read.get(), "through the pipe\n");
    struct stat status {};
    ASSERT_EQ(::stat(pipe.toLocal8Bit().constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A device node, made here as the null device, is written in place and not replaced by a file.
TEST_F(SetFileTest, ADeviceIsWrittenInPlace) {
    const QString device = path("null");
    if (::mknod(device.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    ASSERT_EQ(pixlet::writeWholeFile(device, "into the device\n"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(device.toLocal8Bit().constData(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(SetFileTest, ReadingSaysWhyAFileGivesNoSet) {
    writeFile(path("good.h"), "byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };\n");
    writeFile(path("no values.h"), "#pragma once\n");
    writeFile(path("large.h"), std::string(pixlet::MaxSetFileBytes + 1, ' '));
    QDir(folder.path()).mkdir("folder.h");
    struct Case {
        const char* name;
        std::optional<FileError::Kind> error;
    };
    const Case cases[] = {
        {"good.h", std::nullopt},
        {"missing.h", FileError::Kind::CannotRead},
        {"folder.h", FileError::Kind::CannotRead},
        {"large.h", FileError::Kind::TooLarge},
        {"no values.h", FileError::Kind::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = pixlet::readSetFile(path(c.name));
        if (!c.error) {
            ASSERT_TRUE(std::holds_alternative<pixlet::OpenedSet>(read));
            EXPECT_EQ(std::get<pixlet::OpenedSet>(read).characters[0].name, "bell");
            EXPECT_EQ(std::get<pixlet::OpenedSet>(read).format, pixlet::CodeFormat::Arduino);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<FileError>(read));
        EXPECT_EQ(std::get<FileError>(read).kind, *c.error);
    }
}

} // namespace
