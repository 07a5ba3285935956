/*
 * Checks writing, reading, existence and stamps of set files against real files, links, named
 * pipes and devices. Each case puts the path into a known state with plain streams or system
 * calls, makes one call into pixlet, and then looks at the disk again without pixlet's help. A
 * write reports success as an empty optional; reading and the existence check return a variant
 * that holds either the result or a FileError. Most tests work in a temporary folder of their own,
 * while the full-disk test mounts a SmallDisk. Tests that need rights the user may lack are
 * skipped.
 */
#include "drawn_grid.h"
#include "set_file.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>

namespace {

using pixlet::FileError;

// A file that cannot be opened gives an empty string, because the iterator over a closed stream
// equals the end iterator at once. Comparing with text that is not empty therefore also proves
// that the file exists.
std::string contentOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and rewrites the file in place, without going through the code under test. The
// temporary stream is closed at the end of the statement, so the content is there for the next
// line.
void writeFile(const QString& path, const std::string& content) {
    std::ofstream(path.toStdString(), std::ios::binary) << content;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files;
// QTemporaryDir removes the folder and its content when the object goes.
class SetFileTest : public testing::Test {
  protected:
    // Only joins the names: the file need not exist, which the tests for missing files rely on.
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

TEST_F(SetFileTest, ARegularFileIsReplacedWholeAndNothingElseIsLeft) {
    const QString file = path("set.h");
    // The old text is longer on purpose: if the new bytes were laid over it without cutting it
    // off, its tail would show in the comparison below.
    writeFile(file, "old content that is longer than the new one\n");
    ASSERT_EQ(pixlet::writeWholeFile(file, "new\n"), std::nullopt);
    EXPECT_EQ(contentOf(file), "new\n");
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.h"});

    ASSERT_EQ(pixlet::writeWholeFile(path("fresh.h"), "fresh\n"), std::nullopt);
    EXPECT_EQ(contentOf(path("fresh.h")), "fresh\n");

    // A missing parent folder is an error; the write does not create it.
    const std::optional<FileError> intoMissing = pixlet::writeWholeFile(path("missing/set.h"), "new\n");
    ASSERT_NE(intoMissing, std::nullopt);
    EXPECT_EQ(intoMissing->kind, FileError::Kind::CannotWrite);
}

TEST_F(SetFileTest, AFileThatCannotBeWrittenStaysAsItWas) {
    const QString file = path("set.h");
    writeFile(file, "old\n");
    // Mode 0500 lets the owner list and enter the folder but not create, rename or remove entries
    // in it. The old file's own mode is untouched.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0500), 0);
    // Tries to create a file to see whether the mode binds this user. Root passes such checks, so
    // the open succeeds and the value is false.
    const bool folderIsLocked = ::access(path("probe").toLocal8Bit().constData(), F_OK) != 0 &&
                                !QFile(path("probe")).open(QIODevice::WriteOnly);
    // The result is kept and judged only after the folder's mode is restored, so that neither the
    // skip nor a failed assertion leaves behind a folder that cannot be emptied.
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

// A named pipe that a program reads is written in place, and stays a pipe.
TEST_F(SetFileTest, ANamedPipeIsWrittenInPlace) {
    const QString pipe = path("pipe.h");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // The reading end is opened first. With O_NONBLOCK this returns at once though nobody writes
    // yet, and the write below then finds a reader.
    const int reader = ::open(pipe.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(pixlet::writeWholeFile(pipe, "through the pipe\n"), std::nullopt);
    char got[64] = {};
    // The text is 17 bytes with its newline and waits in the pipe's buffer until this read. The
    // array starts zeroed, so what was read ends in a null for the string comparison.
    EXPECT_EQ(::read(reader, got, sizeof got), 17);
    ::close(reader);
    EXPECT_STREQ(got, "through the pipe\n");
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
    // What is written to this device cannot be read back, so the test checks success and the
    // node's type instead of the content.
    ASSERT_EQ(pixlet::writeWholeFile(device, "into the device\n"), std::nullopt);
    struct stat status {};
    ASSERT_EQ(::stat(device.toLocal8Bit().constData(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(SetFileTest, ReadingSaysWhyAFileGivesNoSet) {
    writeFile(path("good.h"), "byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };\n");
    writeFile(path("no values.h"), "#pragma once\n");
    // One byte above the limit. The blanks hold no row values either, so getting TooLarge rather
    // than Unreadable shows that the size decides.
    writeFile(path("large.h"), std::string(pixlet::MaxSetFileBytes + 1, ' '));
    QDir(folder.path()).mkdir("folder.h");
    struct Case {
        const char* name;
        // Empty when the file is expected to open.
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

namespace {

// On a full disk, or one with less room than the new content, the save fails with the system's reason
// and the old file stays whole; with room enough it succeeds. No temporary file is left either way.
using pixlet_test::SmallDisk;

TEST(SetFileOnASmallDiskTest, AFullDiskKeepsTheOldFileWhole) {
    const std::string old = "old content, the set as it was saved before\n";
    // Takes one page with 100 bytes to spare; the larger content takes exactly three. With pages
    // of 4096 bytes these are 3996 and 12288 bytes.
    const QByteArray fits(static_cast<qsizetype>(SmallDisk::pageSize() - 100), 'n');
    const QByteArray large(static_cast<qsizetype>(3 * SmallDisk::pageSize()), 'n');
    struct Case {
        const char* what;
        int freePages;
        QByteArray content;
        bool saves;
    };
    // The second case runs out part way, since three pages do not go into two. The last one leaves
    // a single page beside the old file, enough for the new content while the old still exists.
    const Case cases[] = {
        {"full to the last page", 0, fits, false},
        {"nearly full, room for part of it", 2, large, false},
        {"nearly full, room for all of it", 1, fits, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallDisk disk(8);
        if (!disk.reasonNotMounted().empty()) {
            GTEST_SKIP() << disk.reasonNotMounted();
        }
        const QString file = disk.path("set.h");
        writeFile(file, old);
        // Filled after the old file is written, so the free pages are counted with that file
        // already in place.
        disk.fillLeaving(c.freePages);
        const std::optional<FileError> error = pixlet::writeWholeFile(file, c.content);
        EXPECT_EQ(error == std::nullopt, c.saves);
        if (error) {
            EXPECT_EQ(error->kind, FileError::Kind::CannotWrite);
            EXPECT_EQ(error->detail, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
        EXPECT_EQ(contentOf(file), c.saves ? c.content.toStdString() : old);
        // The filler goes first because the listing must match exactly; a temporary file left by
        // the save would then stand out.
        QFile::remove(disk.path("filler"));
        EXPECT_EQ(QDir(disk.folderPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.h"});
    }
}

// Neither reading nor writing a named pipe waits for the program at its other end: with none there,
// each is an error at once; with one there, the bytes go through.
TEST_F(SetFileTest, ANamedPipeWithNoOneAtTheOtherEndIsAnErrorNotAWait) {
    const QString pipe = path("pipe.h");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // Runs on another thread so that a read which blocks shows as a timeout with a message. The
    // lambda holds the pipe's name by reference, so the name must be declared before the futures
    // and outlive them.
    auto read = std::async(std::launch::async, [&pipe] { return pixlet::readSetFile(pipe); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "reading waits for a writer";
    const std::variant<pixlet::OpenedSet, FileError> nothing = read.get();
    ASSERT_TRUE(std::holds_alternative<FileError>(nothing));
    EXPECT_TRUE(std::get<FileError>(nothing).detail.contains("no program writes"));

    auto write = std::async(std::launch::async, [&pipe] { return pixlet::writeWholeFile(pipe, "set\n"); });
    ASSERT_EQ(write.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "writing waits for a reader";
    const std::optional<FileError> error = write.get();
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->detail.contains("no program reads")) << error->detail.toStdString();

    // A writer that is there: the set comes through.
    auto writer = std::async(std::launch::async, [&pipe] {
        // Opening a pipe for writing blocks until someone opens it for reading, so this thread
        // waits for one of the attempts below.
        std::ofstream(pipe.toStdString()) << "byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };\n";
    });
    // Starts as an error so that the loop runs at least once.
    std::variant<pixlet::OpenedSet, FileError> opened = FileError{FileError::Kind::CannotRead};
    // At most 100 attempts with 10 ms before each, about one second of sleeping; an attempt made
    // before the writer is there gives an error and is simply repeated.
    for (int attempt = 0; attempt < 100 && !std::holds_alternative<pixlet::OpenedSet>(opened); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened = pixlet::readSetFile(pipe); // until the writer has opened its end
    }
    writer.get();
    ASSERT_TRUE(std::holds_alternative<pixlet::OpenedSet>(opened));
    EXPECT_EQ(std::get<pixlet::OpenedSet>(opened).characters[0].name, "bell");
}

// A loop of links is an error for reading and writing, and stays the loop it was; a link to a file
// that does not exist yet is followed, and the save creates that file.
TEST_F(SetFileTest, ALoopOfLinksIsAnErrorAndADanglingLinkIsFollowed) {
    // The first argument is the target and the second the link, so a.h points to b.h, which does
    // not exist yet; the next line closes the loop.
    ASSERT_TRUE(QFile::link(path("b.h"), path("a.h")));
    ASSERT_TRUE(QFile::link(path("a.h"), path("b.h")));
    // The answer has three outcomes: true, false or an error. A loop is the error, while the
    // dangling link below counts as false.
    const std::variant<bool, FileError> exists = pixlet::fileExists(path("a.h"));
    ASSERT_TRUE(std::holds_alternative<FileError>(exists));
    EXPECT_EQ(std::get<FileError>(exists).detail, QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(std::holds_alternative<FileError>(pixlet::readSetFile(path("a.h"))));
    const std::optional<FileError> error = pixlet::writeWholeFile(path("a.h"), "new\n");
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind, FileError::Kind::CannotWrite);
    EXPECT_TRUE(QFileInfo(path("a.h")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("b.h")).isSymLink());

    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // The target is relative and so counts from the link's folder, not from the process's working
    // directory. The save has to resolve it the same way to reach the file in sub.
    ASSERT_EQ(::symlink("sub/target.h", path("dangling.h").toLocal8Bit().constData()), 0);
    const std::variant<bool, FileError> danglingExists = pixlet::fileExists(path("dangling.h"));
    ASSERT_TRUE(std::holds_alternative<bool>(danglingExists));
    EXPECT_FALSE(std::get<bool>(danglingExists));
    ASSERT_EQ(pixlet::writeWholeFile(path("dangling.h"), "new\n"), std::nullopt);
    EXPECT_TRUE(QFileInfo(path("dangling.h")).isSymLink());
    EXPECT_EQ(contentOf(path("sub/target.h")), "new\n");
}

// The stamp tells a file replaced or changed by another program from the one last seen; a save keeps
// the old file's permissions.
TEST_F(SetFileTest, TheStampChangesWithTheFileAndASaveKeepsItsPermissions) {
    const QString file = path("set.h");
    EXPECT_EQ(pixlet::fileStamp(file), std::nullopt);
    writeFile(file, "first\n");
    // 0640 differs from the 0644 a new file commonly gets, so a replacement made with default
    // permissions would fail the check below.
    ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0640), 0);
    const std::optional<pixlet::FileStamp> first = pixlet::fileStamp(file);
    ASSERT_NE(first, std::nullopt);
    // Looking twice without a change must give equal stamps, or every save would seem to meet a
    // foreign change.
    EXPECT_EQ(pixlet::fileStamp(file), first);
    ASSERT_EQ(pixlet::writeWholeFile(file, "second\n"), std::nullopt);
    const std::optional<pixlet::FileStamp> second = pixlet::fileStamp(file);
    EXPECT_NE(second, first);
    // Qt reports the owner's rights a second time as those of the current user, so 0640 becomes
    // five flags.
    EXPECT_EQ(QFileInfo(file).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                 QFileDevice::ReadGroup);
    // This time the same file is rewritten rather than saved through pixlet. The three contents
    // are 6, 7 and 17 bytes long, so the file differs in size as well as in time.
    writeFile(file, "changed in place\n");
    EXPECT_NE(pixlet::fileStamp(file), second);
}

} // namespace
