// An output that is one of the run's inputs, by its own name, a symbolic or a hard link, another
// spelling of the path, or a redirected standard stream, is refused (status 2) before anything
// is read or drawn: the input stays as it was and nothing else is written.

#include "export_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace glyfora {
namespace {

using test::ExportRun;
using test::RunExportBytes;

const char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder with a face file, a strings file, and links to both.
struct Inputs {
    QTemporaryDir dir;
    QByteArray face, strings;
    Inputs() {
        face = ReadAll(kFace);
        strings = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n"; // سلام
        QFile::copy(kFace, dir.filePath("face.ttf"));
        QFile::copy(kFace, dir.filePath("face.png")); // a face under a picture's name, for --sheet
        QFile file(dir.filePath("s.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(strings);
        file.close();
        QFile::link("face.ttf", dir.filePath("face-link.ttf"));
        ::link(dir.filePath("face.ttf").toUtf8().constData(),
               dir.filePath("face-hard.ttf").toUtf8().constData());
        QFile::link("s.txt", dir.filePath("s-link.txt"));
        QDir().mkpath(dir.filePath("sub"));
    }
    QByteArray path(const char* name) const { return dir.filePath(name).toUtf8(); }
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // The inputs as they were, and no file more.
    void expectUntouched() const {
        EXPECT_EQ(ReadAll(dir.filePath("face.ttf")), face);
        EXPECT_EQ(ReadAll(dir.filePath("face.png")), face);
        EXPECT_EQ(ReadAll(dir.filePath("s.txt")), strings);
        EXPECT_EQ(entries(), (QStringList{"face-hard.ttf", "face-link.ttf", "face.png", "face.ttf",
                                          "s-link.txt", "s.txt", "sub"}));
    }
};

TEST(OwnInputs, AnOutputThatIsAnInputIsRefusedBeforeAnyWork) {
    if (!QFile::exists(kFace))
        GTEST_SKIP() << "DejaVu Sans is not installed (scripts/setup.sh installs fonts-dejavu-core)";
    struct Case {
        QList<QByteArray> arguments; // the folder's files by name, run in the folder
        const char* input;           // the option the message names
    };
    const QList<QByteArray> nazli{"--font", "Nazli", "--px", "12"};
    const Case cases[] = {
        {{"--font-file", "face.ttf", "-o", "face.ttf"}, "--font-file"},
        {{"--font-file", "face.ttf", "--format", "c", "-o", "face-link.ttf"}, "--font-file"},
        {{"--font-file", "face-link.ttf", "-o", "face-hard.ttf"}, "--font-file"},
        {{"--font-file", "face.ttf", "--px", "12", "-o", "sub/../face.ttf"}, "--font-file"},
        {{"--font-file", "face.png", "-o", "sub/out.bas", "--sheet", "face.png"}, "--font-file"},
        {nazli + QList<QByteArray>{"--strings", "s.txt", "-o", "s.txt"}, "--strings"},
        {nazli + QList<QByteArray>{"--strings", "s-link.txt", "-o", "s.txt"}, "--strings"},
        {nazli + QList<QByteArray>{"--latin-font-file", "face.ttf", "-o", "face-hard.ttf"},
         "--latin-font-file"},
    };
    for (const Case& c : cases) {
        Inputs inputs;
        const ExportRun run = RunExportBytes(c.arguments, {}, inputs.dir.path().toUtf8());
        const QString said = QString::fromUtf8(run.err);
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + ": " + said.toStdString());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(said.contains(QString("the file that ") + c.input + " reads"));
        EXPECT_EQ(said.count('\n'), 1) << "one line, nothing drawn before it";
        inputs.expectUntouched();
    }
}

// Standard output appended to the face, and standard input read from the file written.
TEST(OwnInputs, RedirectedStandardStreamsAreInputsToo) {
    if (!QFile::exists(kFace))
        GTEST_SKIP() << "DejaVu Sans is not installed (scripts/setup.sh installs fonts-dejavu-core)";
    const QByteArray program = GLYFORA_EXPORT_PROGRAM;
    for (const QByteArray& command :
         {"'" + program + "' --font-file face.ttf >> face.ttf",
          "'" + program + "' --font Nazli --px 12 --strings - -o s.txt < s.txt"}) {
        Inputs inputs;
        const QByteArray line = "cd '" + inputs.path("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                command + " 2> " + inputs.path("sub/said");
        const int status = std::system(line.constData());
        const QByteArray said = ReadAll(inputs.dir.filePath("sub/said"));
        SCOPED_TRACE(command.toStdString() + ": " + said.toStdString());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_TRUE(said.contains("standard output is the file that") || said.contains("(standard input)"));
        QFile::remove(inputs.dir.filePath("sub/said"));
        inputs.expectUntouched();
    }
}

} // namespace
} // namespace glyfora
