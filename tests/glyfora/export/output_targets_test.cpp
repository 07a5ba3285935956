// Where the outputs go and what the program says when they cannot go there: regular files
// replaced whole, FIFOs and devices written as they are, full disks, names given byte for byte,
// sheets in the format their names ask for, and the refusals that write nothing.

#include "export_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <memory>
#include <thread>

namespace glyfora {
namespace {

using test::ExportRun;
using test::RunExportBytes;

const QList<QByteArray> kHeh{"--font", "Nazli", "--letters", "\xD9\x87"}; // one letter, ه

QByteArray ReadAll(const QByteArray& path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QByteArray& path, const QByteArray& bytes) {
    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Folder {
    QTemporaryDir dir;
    QByteArray path(const char* name) const { return dir.filePath(name).toUtf8(); }
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The data text of heh as a regular file holds it, for comparing with other targets.
QByteArray HehText() {
    static const QByteArray text = [] {
        Folder folder;
        const ExportRun run = RunExportBytes(kHeh + QList<QByteArray>{"-o", folder.path("heh.bas")});
        return run.exitCode == 0 ? ReadAll(folder.path("heh.bas")) : QByteArray();
    }();
    return text;
}

// mknod in a temporary folder; false where the system refuses it (no root, no CAP_MKNOD).
bool MakeDevice(const QByteArray& path, unsigned minor) {
    return mknod(path.constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

TEST(OutputTargets, StandardOutputHoldsTheBytesOfTheFile) {
    ASSERT_FALSE(HehText().isEmpty());
    for (const QList<QByteArray>& output : {QList<QByteArray>{"-o", "-"}, QList<QByteArray>{}}) {
        const ExportRun run = RunExportBytes(kHeh + output);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, HehText());
    }
    Folder folder;
    const ExportRun toFile =
        RunExportBytes(kHeh + QList<QByteArray>{"-o", "-", "--sheet", folder.path("s.png")});
    const ExportRun toOut =
        RunExportBytes(kHeh + QList<QByteArray>{"-o", folder.path("h.bas"), "--sheet", "-"});
    EXPECT_EQ(toOut.exitCode, 0) << toOut.err.toStdString();
    EXPECT_EQ(toOut.out, ReadAll(folder.path("s.png")));
    EXPECT_TRUE(toOut.out.startsWith("\x89PNG"));
}

TEST(OutputTargets, AFifoIsWrittenForItsReaderAndStaysAFifo) {
    Folder folder;
    const QByteArray fifo = folder.path("pipe");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&] {
        const int fd = open(fifo.constData(), O_RDONLY);
        read = test::ReadWhole(fd);
        close(fd);
    });
    const ExportRun run = RunExportBytes(kHeh + QList<QByteArray>{"-o", fifo});
    reader.join();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(read, HehText());
    struct stat after {};
    ASSERT_EQ(stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_EQ(folder.entries(), QStringList{"pipe"}); // no temporary file beside it
}

TEST(OutputTargets, AReaderThatGoesAwayIsAFailedWrite) {
    Folder folder;
    const QByteArray fifo = folder.path("pipe");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    std::thread reader([&] { close(open(fifo.constData(), O_RDONLY)); });
    // The whole alphabet is more than a pipe holds.
    const ExportRun run =
        RunExportBytes({"--font", "Nazli", "--bottom", "\u0645\u06CC", "-o", fifo.constData()});
    reader.join();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("glyfora-export: cannot write \"" + fifo + "\": "))
        << run.err.toStdString();
}

TEST(OutputTargets, DeviceNodesAreWrittenNeverReplaced) {
    Folder folder;
    const QByteArray null = folder.path("null");
    const QByteArray full = folder.path("full");
    const QByteArray kept = folder.path("kept.png");
    if (!MakeDevice(null, 3) || !MakeDevice(full, 7))
        GTEST_SKIP() << "mknod is refused here: no device nodes to write to";
    WriteAll(kept, "old sheet");

    const ExportRun toNull = RunExportBytes(kHeh + QList<QByteArray>{"-o", null});
    EXPECT_EQ(toNull.exitCode, 0) << toNull.err.toStdString();

    // The full device takes nothing: the sheet written beside it is not put in place either.
    const ExportRun toFull = RunExportBytes(kHeh + QList<QByteArray>{"-o", full, "--sheet", kept});
    EXPECT_EQ(toFull.exitCode, 1);
    EXPECT_EQ(toFull.err, "glyfora-export: cannot write \"" + full + "\": No space left on device\n");
    EXPECT_EQ(ReadAll(kept), "old sheet");

    for (const QByteArray& node : {null, full}) {
        struct stat after {};
        ASSERT_EQ(stat(node.constData(), &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << node.toStdString();
    }
    QStringList entries = folder.entries();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"full", "kept.png", "null"}));
}

// A small file system with only a few hundred bytes left: the write fails at the sync or the
// write itself, and the old file stays whole.
TEST(OutputTargets, ANearlyFullFileSystemKeepsTheOldFile) {
    Folder folder;
    const QByteArray mountPoint = folder.path("small");
    ASSERT_TRUE(QDir().mkdir(QString::fromUtf8(mountPoint)));
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (not root, or in a container that forbids it)";
    // Unmounted however the test ends, before the folder is removed.
    const std::unique_ptr<const char, void (*)(const char*)> unmount(mountPoint.constData(),
                                                                     [](const char* path) { umount(path); });
    const QByteArray old = mountPoint + "/glyphs.bas";
    WriteAll(old, "old glyphs");
    // Fill it up to the last page.
    {
        QFile filler(QString::fromUtf8(mountPoint + "/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'x')) == 4096) {
        }
    }
    // Meem and yeh reach lowest: the band cuts nothing, so that nothing is warned about.
    for (const QList<QByteArray>& letters :
         {kHeh, QList<QByteArray>{"--font", "Nazli", "--bottom", "\u0645\u06CC"}}) {
        const ExportRun run = RunExportBytes(letters + QList<QByteArray>{"-o", old});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "glyfora-export: cannot write \"" + old + "\": No space left on device\n");
        EXPECT_EQ(ReadAll(old), "old glyphs");
        EXPECT_EQ(QDir(QString::fromUtf8(mountPoint)).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "glyphs.bas"}));
    }
}

TEST(OutputTargets, NamesAreTakenByteForByte) {
    Folder folder;
    const QByteArray latin1 = folder.path("latin1-") + "\xE9.bas";
    const ExportRun run = RunExportBytes(kHeh + QList<QByteArray>{"-o", latin1});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The folder holds that name and no other (QDir cannot name it).
    QList<QByteArray> names;
    DIR* listing = opendir(folder.dir.path().toUtf8().constData());
    while (const dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.')
            names << entry->d_name;
    closedir(listing);
    EXPECT_EQ(names, QList<QByteArray>{"latin1-\xE9.bas"});
    unlink(latin1.constData());

    const ExportRun refused =
        RunExportBytes(kHeh + QList<QByteArray>{"--sheet", folder.path("s-") + "\xE9.gif"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("s-\\xE9.gif")) << refused.err.toStdString();
}

TEST(OutputTargets, TheSheetsFormatFollowsItsName) {
    Folder folder;
    const struct {
        const char* name;
        const char* format; // as QImageReader reads it back
    } cases[] = {{"s.png", "png"}, {"s.BMP", "bmp"}, {"s.ppm", "ppm"}, {"s.jpg", "jpeg"}, {"s.jpeg", "jpeg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportRun run = RunExportBytes(
            kHeh + QList<QByteArray>{"-o", folder.path("h.bas"), "--sheet", folder.path(c.name)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QImageReader reader(QString::fromUtf8(folder.path(c.name)));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format);
        EXPECT_FALSE(reader.read().isNull());
    }
}

// Each refusal is one line naming the option, status 2, and nothing written anywhere.
TEST(OutputTargets, RefusalsWriteNothing) {
    Folder folder;
    const QByteArray data = folder.path("data.bas");
    const QByteArray link = folder.path("link.png");
    ASSERT_EQ(symlink("data.png", link.constData()), 0);
    const struct {
        QList<QByteArray> arguments;
        const char* message;
    } cases[] = {
        {{"-o", folder.path("data.png"), "--sheet", folder.path("data.png")},
         "-o and --sheet name the same file"},
        {{"-o", folder.path("data.png"), "--sheet", link}, "-o and --sheet name the same file"},
        {{"-o", folder.path("data.png"), "--sheet", folder.path("./") + "data.png"},
         "-o and --sheet name the same file"},
        {{"-o", ""}, "-o needs the name of the file to write"},
        {{"--sheet", ""}, "--sheet needs the name of the picture"},
        {{"--sheet", "-"}, "--sheet - and the data output cannot both go to standard output"},
        {{"-o", "-", "--sheet", "-"}, "--sheet - and the data output cannot both go to standard output"},
        {{"--sheet", folder.path("sheet.gif")}, "--sheet \""},
        {{"--sheet", folder.path("sheet")}, "--sheet \""},
        {{"-o", data, "-o", folder.path("other.bas")}, "-o is given 2 times; give it once"},
        {{"--size", "12", "--size", "12"}, "--size is given 2 times"},
        {{"--size", "-5"}, "--size must be a whole number"},
        {{"--size", "99999999999999999999"}, "--size must be a whole number"},
        {{"--size", ""}, "--size must be a whole number"},
        {{"--size"}, "Missing value after '--size'."},
        {{"--cal", "-1"}, "--cal must be one digit"},
        {{"--font-file", "x.ttf"}, "--font and --font-file both name the face"},
        {{"--format", ""}, "--format must be basic or c"},
        {{"--encoding", "latin1"}, "--encoding must be windows-1256 or utf-8"},
    };
    for (const auto& c : cases) {
        QList<QByteArray> arguments{"--font", "Nazli"};
        arguments += c.arguments;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ExportRun run = RunExportBytes(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QByteArray("glyfora-export: ") + c.message)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.entries(), QStringList{"link.png"});
    }
}

} // namespace
} // namespace glyfora
