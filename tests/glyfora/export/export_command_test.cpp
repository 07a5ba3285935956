// The real program, run as a build script runs it: no display, arguments in UTF-8, outputs in
// files or on standard output.

#include "export/form_sheet.h"

#include "extract/exact_forms.h"
#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "raster/qt_text_drawer.h"
#include "text/persian_letters.h"
#include "text/windows1256.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

// exitCode keeps -1 when the program did not end by itself, a value that no test expects, so the
// caller's check of the exit code fails as well.
struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, so the program must choose the offscreen
// platform by itself.
Finished RunExport(const QStringList& arguments) {
    // The copy keeps everything else the test process has, such as PATH and HOME; the child
    // differs from it by the three missing names alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(GLYFORA_EXPORT_PROGRAM, arguments);
    Finished finished;
    // waitForFinished gives false both after 60 seconds and when the program could not be started.
    // A crash does count as finished, hence the second test: exitCode() means something only after
    // a normal exit. In each of these cases the untouched Finished goes back, and a process still
    // running is killed by QProcess's destructor.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "glyfora-export " << arguments.join(' ').toStdString() << " did not finish";
        return finished;
    }
    finished.exitCode = process.exitCode();
    // QProcess gathers both channels while waitForFinished waits, so a long output cannot block
    // the program on a full pipe, and all of it is here to read after the end.
    finished.out = process.readAllStandardOutput();
    finished.err = process.readAllStandardError();
    return finished;
}

// A file that cannot be opened reads as empty. The callers compare the result with text that is
// not empty, so a missing output fails there.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the window shows after "Go" on each letter in turn with the same inputs, in a fresh run
// of its own.
struct WindowRun {
    ExtractionState state;
    GlyphRasters rasters;
    // The memo of form k is at index k - 1, as are its image in rasters.forms and its width in
    // state.FormWidth.
    std::array<std::string, kFormCount> memos;

    // The order matters: the font must be in the state before RunExtraction draws with it, and
    // ExportGlyphData writes the memos from the state and images that the extraction has filled.
    // Since each object has its own state, no letter's result depends on the letter before it.
    WindowRun(const FontSpec& font, RunInputs in) {
        QtTextDrawer drawer;
        state.CurrentFont = font;
        RunExtraction(state, rasters, drawer, in);
        memos = ExportGlyphData(state, rasters, std::string(1, in.letter));
    }
};

// Builds the forms' part of the output from separate window runs. The inputs come by value, so
// setting the letter for each run leaves the caller's copy as it was; the caller may pass '\0'
// there.
std::string ExpectedBasicText(const FontSpec& font, RunInputs in, std::string_view letters) {
    std::string text;
    for (char c : letters) {
        in.letter = c;
        const WindowRun window(font, in);
        // Each memo already ends with a line break, so this second one makes a blank line between
        // letters, with none before the first. Testing for empty text is enough, because every
        // letter writes at least form 3.
        if (!text.empty())
            text += "\r\n";
        for (int k = 1; k <= kFormCount; ++k) {
            // A character outside the Persian alphabet has form 3 alone: '5' gives just
            // glyph_35_3, while yeh gives glyph_ED_1 to glyph_ED_4.
            if (k != 3 && !IsPersianLetter(c))
                continue;
            // Where char is signed, byte 0xED is a negative number, so it goes through unsigned
            // char to give "ED". '0' + k is an int and must be made a char again before it can
            // join the string.
            text += "glyph_" + Hex2(static_cast<unsigned char>(c)) + "_" + char('0' + k) + ":\r\n";
            text += window.memos[std::size_t(k - 1)] + "\r\n";
        }
    }
    return text;
}

// Compares the program with the window's own code byte for byte, once through a file with the
// defaults and once through standard output with every input changed and the text in UTF-8.
TEST(ExportProgram, BasicTextIsTheWindowsMemos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("letters.bas");
    const struct {
        const char* name;
        QStringList arguments; // -o FILE is added when toFile
        bool toFile;
        FontSpec font;
        RunInputs inputs;
        // Windows-1256 bytes in the order of the output. The second case splits its literal before
        // the 5, because a hex escape takes every hex digit that follows and \xED5 would be one
        // escape.
        std::string letters;
        bool utf8;
        const char* warnings; // on standard error
    } cases[] = {
        {"the whole alphabet by default",
         {"--font", "nazli"},
         true,
         {"Nazli", 16},
         {'\0', "\xC2", "\xE3", "1"},
         std::string(PersianLetters),
         false,
         "glyfora-export: warning: glyph_ED_3 (final form of \u064A): the band of --top and --bottom cuts "
         "off "
         "ink, 5 below it (pixels); a letter reaching further, or --px for a firmware font, keeps it\n"
         "glyfora-export: warning: glyph_ED_4 (isolated form of \u064A): the band of --top and --bottom cuts "
         "off ink, 4 below it (pixels); a letter reaching further, or --px for a firmware font, keeps it\n"},
        {"a style, references, a calibration and letters of one's own",
         {"--font", "Homa", "--size", "24", "--bold", "--cal", "3", "--top", "\u0627", "--bottom",
          "\u06AF\u06CC", "--letters", "\u0628\u06CC5", "--encoding", "utf-8"},
         false,
         {"Homa", 24, true},
         {'\0', "\xC7", "\x90\xED", "3"},
         "\xC8\xED"
         "5",
         true,
         "glyfora-export: warning: glyph_ED_4 (isolated form of \u064A): the band of --top and --bottom cuts "
         "off ink, 10 below it (pixels); a letter reaching further, or --px for a firmware font, keeps it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished run = RunExport(c.toFile ? c.arguments + QStringList{"-o", file} : c.arguments);
        // An ASSERT leaves the whole test, so a run that fails here also skips the cases after it.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Yeh reaches below the bottom letters: the band cuts its tail, and says so.
        EXPECT_EQ(run.err, c.warnings);
        // The letters' forms, then a blank line and the joining types.
        const std::string written = (c.toFile ? ReadAll(file) : run.out).toStdString();
        // The last form ends with one line break; the one added here makes the blank line before
        // the heading.
        const std::string expected =
            ExpectedBasicText(c.font, c.inputs, c.letters) + "\r\njoining_types:\r\n";
        // 16 is the length of "joining_types:\r\n", so the text is cut right after the heading and
        // the types themselves are not compared. Without the heading, find gives npos, npos + 16
        // wraps round to 15, and the 15 characters left cannot equal the expected text.
        const std::string forms = written.substr(0, written.find("joining_types:\r\n") + 16);
        EXPECT_EQ(forms, c.utf8 ? Windows1256ToUtf8(expected) : expected);
    }
}

// Exit code 2 stands for a command line that cannot be carried out, 1 for an output that cannot be
// written, as in the last case. The limits of --cal follow the size: 16 / 8 = 2 and 48 / 8 = 6,
// and "10" is refused as two digits.
TEST(ExportProgram, RefusesBadArgumentsInOneLine) {
    const struct {
        QStringList arguments;
        int exitCode;
        // Just the beginning of the line on standard error, so a case may stop before the part
        // that it does not test.
        const char* message;
    } cases[] = {
        {{}, 2, "glyfora-export: --font FAMILY is required"},
        {{"--font", "nazly"},
         2,
         "glyfora-export: unknown font family \"nazly\"; the closest installed: Nazli"},
        {{"--font", "Nazli", "--italic"},
         2,
         "glyfora-export: --italic is refused: italic letters lean out of"},
        {{"--font", "Nazli", "--size", "49"},
         2,
         "glyfora-export: --size must be a whole number of points from 1 to 48"},
        {{"--font", "Nazli", "--size", "12pt"}, 2, "glyfora-export: --size must be"},
        {{"--font", "Nazli", "--cal", "3"},
         2,
         "glyfora-export: --cal must be one digit from 0 to 2 at 16 points"},
        {{"--font", "Nazli", "--size", "48", "--cal", "10"},
         2,
         "glyfora-export: --cal must be one digit from 0 to 6"},
        {{"--font", "Nazli", "--top", ""}, 2, "glyfora-export: --top must be exactly one character"},
        {{"--font", "Nazli", "--bottom", "\u0645\u0645\u0645\u0645"},
         2,
         "glyfora-export: --bottom takes at most 3"},
        {{"--font", "Nazli", "--letters", "\u0647\u20AC\u4E00"},
         2,
         "glyfora-export: --letters: \"\u4E00\" (U+4E00) has no Windows-1256 byte"},
        {{"--font", "Nazli", "--format", "hex"}, 2, "glyfora-export: --format must be basic or c"},
        // Best fit would write the ASCII digit in its place, and the output would lie.
        {{"--font", "Nazli", "--letters", "\u06F1\u06F2"},
         2,
         "glyfora-export: --letters: \"\u06F1\" (U+06F1) has no Windows-1256 byte (the code page would write "
         "\"1\" (U+0031) in its place)"},
        {{"--font", "Nazli", "--px", "16", "--letters", "\u2603"},
         2,
         "glyfora-export: Nazli cannot draw \"\u2603\" (U+2603)"},
        {{"--font", "Nazli", "--forms", "joined"}, 2, "glyfora-export: --forms must be cut, exact or both"},
        {{"--font", "Nazli", "--forms", "exact", "--cal", "1"},
         2,
         "glyfora-export: --cal has no meaning with --forms exact"},
        {{"--font", "Nazli", "--forms", "both"}, 2, "glyfora-export: --forms both needs --sheet FILE"},
        {{"--font", "Nazli", "--pack", "rows-msb"}, 2, "glyfora-export: --pack is for --format c"},
        {{"--font", "Nazli", "--format", "c", "--pack", "columns"},
         2,
         "glyfora-export: --pack must be rows-lsb, rows-msb, pages-lsb or pages-msb"},
        {{"--font", "Nazli", "--bolt"}, 2, "glyfora-export: Unknown option 'bolt'."},
        {{"--font", "Nazli", "-o", "/nonexistent-folder/glyphs.bas"},
         1,
         "glyfora-export: cannot write \"/nonexistent-folder/glyphs.bas\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished run = RunExport(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
        // One line break in all, and it is the last character: together the two checks prove that
        // the message is a single complete line.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n'));
        // Standard output stays empty on every refusal, so a build script that redirects it does
        // not take an error for glyph data.
        EXPECT_EQ(run.out, "");
    }
}

TEST(ExportProgram, AnsweringCommands) {
    const struct {
        const char* argument;
        const char* contains;
        // Text that must not appear. "\r" shows that the answers end their lines with a plain line
        // feed, unlike the basic text with its "\r\n".
        const char* lacks;
    } cases[] = {
        {"--help", "const unsigned char *const glyph_index[256][4]", "\r"},
        {"--version", "glyfora-export ", "\r"},
        {"--list-fonts", "Nazli\n", "DejaVu Serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const Finished run = RunExport({c.argument});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(c.contains)) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(c.lacks));
        EXPECT_EQ(run.err, "");
    }
}

// The text output could be written here, but the sheet's folder does not exist. The run must then
// leave both outputs alone: an older file keeps its content, and a new one does not appear.
TEST(ExportProgram, AFailedRunLeavesNoFileBehind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = dir.filePath("kept.bas");
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // QFile buffers what it writes; closing it puts "old" on the disk before the program runs.
    old.close();
    for (const QString& output : {kept, dir.filePath("new.bas")}) {
        SCOPED_TRACE(output.toStdString());
        const Finished run =
            RunExport({"--font", "Nazli", "-o", output, "--sheet", "/nonexistent-folder/s.png"});
        EXPECT_EQ(run.exitCode, 1);
    }
    EXPECT_EQ(ReadAll(kept), "old");
    // Hidden files are listed too, so a temporary file left under a name that starts with a dot
    // would also fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.bas"});
}

// The dots of the four forms in the sheet's cells for one method, against the images they were
// cut into.
void ExpectFormsOnSheet(const QImage& sheet, const FormSheetLayout& layout, int method,
                        const ExtractionState& state, const GlyphRasters& rasters) {
    for (int k = 1; k <= kFormCount; ++k) {
        const Raster& image = rasters.forms[std::size_t(k - 1)];
        // Row 0 is the sheet's first letter, so the state and images passed in must be those of
        // the letter that comes first in --letters.
        const QPoint origin = layout.formOrigin(0, k, method);
        int wrong = 0;
        // The sheet holds just the band between BandTop and BandTop + BandHeight(), so its row y
        // is row BandTop + y of the image.
        for (int y = 0; y < state.BandHeight(); ++y)
            for (int x = 0; x < state.FormWidth[std::size_t(k - 1)]; ++x) {
                // Neighbouring dots lie layout.scale pixels apart, and one pixel is read for each.
                // At a scale of 4, dot (3, 2) would be read 12 pixels right of the origin and 8
                // below it.
                const QRgb dot = sheet.pixel(origin.x() + layout.scale * x, origin.y() + layout.scale * y);
                // The mask drops the alpha byte, so pure black is ink and any other colour is not.
                // Mismatches are added up to give one failure for each form instead of one for
                // each dot.
                wrong += ((dot & 0xFFFFFF) == 0) != image.isInk(x, state.BandTop + y);
            }
        EXPECT_EQ(wrong, 0) << "form " << k << " of method " << method;
    }
}

TEST(ExportProgram, SheetShowsEveryFormRightToLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("forms.png");
    const Finished run = RunExport(
        {"--font", "Nazli", "--letters", "\u0647A", "--sheet", path, "-o", dir.filePath("forms.bas")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    // With 32 bits for each pixel, whatever the PNG stores, the pixels can be read below as QRgb
    // values.
    const QImage sheet = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());

    const FontSpec font{"Nazli", 16};
    const WindowRun heh(font, RunInputs{'\xE5', "\xC2", "\xE3", "1"});
    const WindowRun latinA(font, RunInputs{'A', "\xC2", "\xE3", "1"});
    const auto& w = heh.state.FormWidth;
    // One cell width serves the whole sheet, so it comes from the widest form drawn: all four of
    // heh, but only form 3 (index 2) of A, which has no others.
    const int widest = std::max({w[0], w[1], w[2], w[3], latinA.state.FormWidth[2]});
    const FormSheetLayout layout = LayoutFormSheet(widest, heh.state.BandHeight(), 2);
    // The layout is worked out here from the window's runs. If its size differed from the sheet's,
    // the positions taken from it below would point at the wrong dots.
    EXPECT_EQ(sheet.size(), layout.size());

    // Every dot of heh's forms as the window's images hold them, form 1 in the rightmost cell.
    EXPECT_GT(layout.formOrigin(0, 1).x(), layout.formOrigin(0, 4).x());
    ExpectFormsOnSheet(sheet, layout, 0, heh.state, heh.rasters);
    // A character outside the alphabet has form 3 alone: the other cells of its row stay blank.
    for (int k : {1, 2, 4}) {
        const QPoint origin = layout.formOrigin(1, k);
        // The cell without its padding above and below. The copy has its own 32-bit rows with no
        // gap between them, so the check can walk width * height pixels as one array; opaque white
        // is 0xFFFFFFFF.
        const QImage cell = sheet.copy(origin.x(), origin.y(), layout.formAreaWidth(),
                                       layout.rowHeight() - 2 * FormSheetLayout::kPadding);
        EXPECT_TRUE(
            std::all_of(reinterpret_cast<const QRgb*>(cell.constBits()),
                        reinterpret_cast<const QRgb*>(cell.constBits()) + cell.width() * cell.height(),
                        [](QRgb p) { return p == 0xFFFFFFFF; }))
            << "form " << k;
    }
}

TEST(ExportProgram, SheetWithBothMethodsPairsEachCutFormWithItsExactOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("both.png");
    const Finished run = RunExport({"--font", "Nazli", "--letters", "\u0647", "--forms", "both", "--sheet",
                                    path, "-o", dir.filePath("forms.bas")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage sheet = QImage(path).convertToFormat(QImage::Format_RGB32);

    const FontSpec font{"Nazli", 16};
    const WindowRun cut(font, RunInputs{'\xE5', "\xC2", "\xE3", "1"});
    ExtractionState exact;
    exact.CurrentFont = font;
    GlyphRasters exactRasters;
    QtTextDrawer drawer;
    // The exact method takes the letter, top and bottom but no calibration. It needs the font in
    // its state first, and has a state and images of its own so that the cut run stays whole for
    // comparison.
    RunExactExtraction(exact, exactRasters, drawer, '\xE5', "\xC2", "\xE3");
    // Starts at 1 so that the layout never gets a width of zero, then takes in both methods, whose
    // forms of the same letter may differ in width.
    int widest = 1;
    for (int k = 0; k < kFormCount; ++k)
        widest = std::max({widest, cut.state.FormWidth[std::size_t(k)], exact.FormWidth[std::size_t(k)]});
    // One letter and two methods. The cut run's band height serves both, since they share the
    // font, the top and the bottom letters.
    const FormSheetLayout layout = LayoutFormSheet(widest, cut.state.BandHeight(), 1, 2);
    EXPECT_EQ(sheet.size(), layout.size());
    // Cut at the right of each pair, exact at its left; the output holds the cut forms.
    EXPECT_GT(layout.formOrigin(0, 1, 0).x(), layout.formOrigin(0, 1, 1).x());
    ExpectFormsOnSheet(sheet, layout, 0, cut.state, cut.rasters);
    ExpectFormsOnSheet(sheet, layout, 1, exact, exactRasters);
    EXPECT_TRUE(
        ReadAll(dir.filePath("forms.bas")).toStdString().starts_with("glyph_E5_1:\r\n" + cut.memos[0]));
}

} // namespace
} // namespace glyfora
