// What the program says about its input: forms that degrade and --strict, faces that cannot be
// loaded, a face from a file, no Persian face at all, and no display whatever the environment
// says.

#include "export_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

using test::Environment;
using test::ExportRun;
using test::RunExportBytes;

// Runs the real export program as a child process and judges it by its exit code, standard output
// and standard error alone. FontFolder gives a run a font configuration of its own: the test
// copies faces into the folder with add() and hands environment() to each run that is to see only
// those. FileOfFamily finds the files to copy among the installed fonts. The other tests draw with
// the installed fonts directly. The exit codes held here are 0 for success, 1 when no family can
// write Persian, 2 for a face that is refused and 3 for warnings under --strict.
const QList<QByteArray> kHeh{"--font", "Nazli", "--letters", "\xD9\x87"}; // one letter, ه

// Asks fc-match for the file of a family. The format has no newline, so the path can be used as it
// comes, without trimming. fc-match gives its nearest match, so a family that is not installed
// yields the file of another one. The name is put between single quotes for the shell and must
// hold none itself.
QByteArray FileOfFamily(const char* family) {
    FILE* pipe = popen((QByteArray("fc-match -f '%{file}' '") + family + "'").constData(), "r");
    QByteArray path = test::ReadWhole(fileno(pipe));
    pclose(pipe);
    return path;
}

// A font configuration of its own: only the faces of one folder, which the test fills.
struct FontFolder {
    // The folder is deleted with this object, so a FontFolder must outlive every run that uses its
    // environment().
    QTemporaryDir dir;
    FontFolder() {
        // Made here because QFile::copy, which add() relies on, does not create folders.
        QDir(dir.path()).mkdir("faces");
        QFile conf(dir.filePath("fonts.conf"));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        // The cache folder is named here too, so that what fontconfig learns of these faces stays
        // inside the temporary folder. The file is flushed and closed when conf goes out of scope
        // at the end of the constructor, before a run can read it.
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                   "  <dir>" +
                   dir.filePath("faces").toUtf8() +
                   "</dir>\n"
                   "  <cachedir>" +
                   dir.filePath("cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
    }
    Environment environment() const { return {{"FONTCONFIG_FILE", dir.filePath("fonts.conf").toUtf8()}}; }
    QString face(const char* name) const { return dir.filePath(QString("faces/") + name); }
    // QFile::copy never overwrites, so a second add() under the same name returns false.
    bool add(const char* family, const char* name) const {
        return QFile::copy(QString::fromUtf8(FileOfFamily(family)), face(name));
    }
};

// Each case runs twice, without and with --strict. The warnings and the written output must be
// there both times, and only the exit code differs, 0 against 3.
TEST(Warnings, EveryOutputNamesWhatDegrades) {
    const struct {
        const char* name;
        QList<QByteArray> arguments;
        QList<QByteArray> lines; // each a line of standard error, after "glyfora-export: warning: "
    } cases[] = {
        {"a band too low and a form of no width, in BASIC",
         {"--size", "3"},
         {"at 3 points the band is 4 pixels high, too low to hold the letters (8 or more are needed)",
          "glyph_E5_4 (isolated form of \xD9\x87) is 0 x 4: a form of zero or negative width holds no "
          "pixels"}},
        {"the same in C, where the left-out form is named once",
         {"--size", "3", "--format", "c"},
         {"glyph_E5_4 (isolated form of \xD9\x87) is left out of the C output: it is 0 x 4",
          "at 3 points the band is 4 pixels high, too low to hold the letters (8 or more are needed)"}},
        {"forms without ink",
         {"--size", "1", "--letters", "\xD8\xA2"},
         {"at 1 points the band is 1 pixels high, too low to hold the letters (8 or more are needed)",
          "glyph_C2_3 (final form of \xD8\xA2) holds no ink"}},
        {"a letter the face lacks", {"--font", "DejaVu Serif"}, {"DejaVu Serif cannot draw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool strict : {false, true}) {
            QList<QByteArray> arguments = c.arguments;
            // A case names only what matters to it; the face and the letter it leaves out are
            // filled in as Nazli and heh. The DejaVu Serif case thus asks for heh from that face.
            if (!arguments.contains("--font"))
                arguments += {"--font", "Nazli"};
            if (!arguments.contains("--letters"))
                arguments += {"--letters", "\xD9\x87"};
            if (strict)
                arguments << "--strict";
            const ExportRun run = RunExportBytes(arguments);
            EXPECT_EQ(run.exitCode, strict ? 3 : 0);
            EXPECT_FALSE(run.out.isEmpty()); // written all the same
            const QList<QByteArray> lines = run.err.split('\n');
            // Each expected text need only begin some line, in any order, so "DejaVu Serif cannot
            // draw" matches whatever follows it. Further warnings do not fail the test.
            for (const QByteArray& line : c.lines)
                EXPECT_TRUE(std::any_of(
                    lines.begin(), lines.end(),
                    [&](const QByteArray& l) { return l.startsWith("glyfora-export: warning: " + line); }))
                    << line.toStdString() << " is not in\n"
                    << run.err.toStdString();
        }
    }
    // With nothing to warn about, --strict changes nothing: the exit code stays 0.
    const ExportRun clean = RunExportBytes(kHeh + QList<QByteArray>{"--strict"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.err, "");
}

// Needs two faces: Nazli, which is then damaged, and DejaVu Serif, which is left for the engine to
// fall back on, so that the message can name both.
TEST(Faces, AFaceThatCannotBeLoadedIsAnErrorNamingBoth) {
    FontFolder folder;
    ASSERT_TRUE(folder.add("Nazli", "nazli.ttf"));
    ASSERT_TRUE(folder.add("DejaVu Serif", "serif.ttf"));
    // This run must come before the damage: it makes fontconfig scan the folder while the file is
    // still whole. Cutting the file short in place does not alter the folder's own modification
    // time, by which fontconfig judges its cache.
    const ExportRun listed = RunExportBytes({"--list-fonts"}, folder.environment());
    ASSERT_EQ(listed.exitCode, 0);
    ASSERT_TRUE(listed.out.contains("Nazli\n")) << listed.out.toStdString();
    // Damaged after fontconfig took it in: it is still listed, and cannot be loaded.
    ASSERT_TRUE(QFile::resize(folder.face("nazli.ttf"), 2000));
    const ExportRun run = RunExportBytes(kHeh, folder.environment());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("glyfora-export: the font family \"Nazli\" cannot be loaded: the engine "
                                   "would draw "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("DejaVu")) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

// The same face taken by path and by family name must give the same bytes of output. Then come
// three paths that must be refused, each with its own reason.
TEST(Faces, AFontFileDrawsAsTheInstalledFace) {
    QTemporaryDir dir;
    const QByteArray copy = dir.filePath("copy-of-nazli.ttf").toUtf8();
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(FileOfFamily("Nazli")), QString::fromUtf8(copy)));
    const ExportRun installed = RunExportBytes(kHeh);
    // kHeh cannot be reused here, since it carries --font; the letter is given again by itself.
    const ExportRun fromFile = RunExportBytes({"--font-file", copy.constData(), "--letters", "\xD9\x87"});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, installed.out);

    QFile damaged(dir.filePath("damaged.ttf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length 4 is given because the literal begins with a zero byte and would otherwise be
    // read as empty.
    damaged.write(QByteArray("\0\1\0\0", 4) + QByteArray(500, 'x'));
    damaged.close();
    const struct {
        QByteArray path;
        const char* reason;
    } refused[] = {
        {dir.filePath("damaged.ttf").toUtf8(), "holds no TrueType or OpenType face this system can load"},
        {dir.filePath("none.ttf").toUtf8(), "No such file or directory"},
        {dir.path().toUtf8(), "not a regular file"},
    };
    for (const auto& r : refused) {
        const ExportRun run = RunExportBytes({"--font-file", r.path.constData()});
        EXPECT_EQ(run.exitCode, 2);
        // Compared whole, so this one line must be all that the program says.
        EXPECT_EQ(run.err, "glyfora-export: --font-file \"" + r.path + "\": " + r.reason + "\n");
        EXPECT_EQ(run.out, "");
    }
}

// Listing with no usable family ends with 1, unlike the 2 of a face that was named and refused.
TEST(Faces, NoPersianFaceIsSaid) {
    FontFolder folder;
    ASSERT_TRUE(folder.add("DejaVu Serif", "serif.ttf")); // no Arabic letters at all
    const ExportRun run = RunExportBytes({"--list-fonts"}, folder.environment());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("glyfora-export: no installed font family can write Persian"))
        << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

TEST(Headless, NoDisplayIsNeededWhateverTheEnvironmentSays) {
    // RunExportBytes takes the three display variables out unless told otherwise, so this run has
    // none of them and serves as the measure for the rest.
    const ExportRun plain = RunExportBytes(kHeh);
    ASSERT_EQ(plain.exitCode, 0);
    const Environment environments[] = {
        {{"DISPLAY", ":64999"}},
        {{"QT_QPA_PLATFORM", "xcb"}},
        {{"DISPLAY", ":64999"}, {"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-64999"}},
        {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-64999"}},
        {{"QT_QPA_PLATFORM", "no-such-platform"}},
    };
    for (const Environment& environment : environments) {
        const ExportRun run = RunExportBytes(kHeh, environment);
        SCOPED_TRACE(environment.first().second.toStdString());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // An empty standard error also rules out a complaint from Qt about a platform it could not
        // start, even where the run still succeeds.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, plain.out);
    }
}

} // namespace
} // namespace glyfora
