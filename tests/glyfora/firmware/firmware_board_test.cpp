// The firmware font as users build it: a sketch compiled as the Arduino build compiles it for the
// Uno, against the Arduino AVR core, run in simavr; and the font with its routines compiled for
// Cortex-M0 and Cortex-M3, run on a Cortex-M3 board in qemu. What the chips print must equal what
// the same code prints on this computer.

#include "chip_run.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

using chip_run::Found;
using chip_run::PictureRows;
using chip_run::Ran;
using chip_run::RunProgram;

const char kTestDir[] = FIRMWARE_TEST_DIR;

// Writes Nazli's 16-pixel header to path; false when the face is not installed.
bool WriteNazli(const QString& path) {
    // A zero exit code is not enough. The tool's standard error must also be free of the word
    // "missing", or the header counts as not written and the calling test skips.
    const Ran written = RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", path, "glyph"});
    return written.code == 0 && !written.err.contains("missing");
}

// text, data and bss of an ELF file, as a size tool prints them.
struct Sizes {
    // -1 marks a figure that was not read, which no real section size can be.
    // FlashOfEachPathBesideTheAvrs relies on this when it requires text to be above 0.
    long text = -1, data = -1, bss = -1;
};

// Runs the size tool on one file and reads the first row of figures. If the output has no such
// row, the -1 defaults come back.
Sizes SizesOf(const char* sizeTool, const QString& elf) {
    const Ran ran = RunProgram(sizeTool, {elf});
    // The leading newline steps over the tool's heading line, and three numbers in a row must
    // follow. From a heading and then "  5000   20   300   5320", it captures 5000, 20 and 300.
    // Callers add text and data for flash (5020), because initial values are stored there, and
    // data and bss for RAM (320).
    const QRegularExpressionMatch m =
        QRegularExpression("\\n\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)").match(QString::fromLatin1(ran.out));
    Sizes sizes;
    if (m.hasMatch()) {
        sizes.text = m.captured(1).toLong();
        sizes.data = m.captured(2).toLong();
        sizes.bss = m.captured(3).toLong();
    }
    return sizes;
}

// Copies the files directly inside the folder and does not descend into subfolders. QFile::copy
// does not overwrite, so a file already present under the same name in the target makes this
// return false, with the earlier copies left in place.
bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

// The sketch and the host's example are compiled with the same generated font.h. A difference
// between the two pictures therefore comes from how the code runs on the chip, not from different
// glyphs.
TEST(ArduinoUno, SketchPrintsTheHostsFrameOverSerial) {
    // Tools that are not installed skip the test instead of failing it, so the suite can run on a
    // computer without the AVR packages.
    if (!Found(AVR_GCC) || !Found(SIMAVR) || !QFile::exists(ARDUINO_CORE_ARCHIVE))
        GTEST_SKIP() << "the Arduino AVR core, avr-gcc or simavr is not installed (scripts/setup.sh "
                        "installs arduino-core-avr, gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    // The sketch is built from a copy because font.h is generated beside it. The source tree stays
    // unchanged, and the copy goes away with the temporary folder.
    const QString sketch = dir.filePath("frame_over_serial");
    ASSERT_TRUE(CopyFolder(QString(kTestDir) + "/arduino/frame_over_serial", sketch));
    if (!WriteNazli(sketch + "/font.h"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";

    const QString elf = dir.filePath("sketch.elf");
    const Ran built = RunProgram(BUILD_SKETCH, {ARDUINO_CORE_ARCHIVE, ARDUINO_AVR_DIR, sketch, elf});
    ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
    // The build has to be silent: text on either stream fails this check even when the exit code
    // is 0. It is an EXPECT, so the picture is still compared afterwards.
    EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";

    // The escaped quotes belong to the macro's value. The program's #include FONT_HEADER needs
    // them to expand to a quoted path.
    const QString include = "-DFONT_HEADER=\"" + sketch + "/font.h\"";
    const Ran host_built =
        RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", include,
                              QString(EXAMPLES_DIR) + "/frame_text_art.c", "-o", dir.filePath("host")});
    ASSERT_EQ(host_built.code, 0) << host_built.err.toStdString();
    const Ran host = RunProgram(dir.filePath("host"), {});
    // The simulator is told the Uno's chip and its 16 MHz clock. This run must end by itself with
    // code 0, unlike the page buffer's example, which ErrorUntilRows has to stop.
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", elf});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();
    // Both of the simulator's streams are searched, so the rows are found whichever one carries
    // the serial output.
    const QStringList host_rows = PictureRows(host.out), chip_rows = PictureRows(chip.out + chip.err);
    // The row count and the '#' check come before the comparison's result can mean anything: two
    // empty or two blank pictures would also be equal.
    ASSERT_EQ(host_rows.size(), 64);
    EXPECT_TRUE(host_rows.join("").contains('#'));
    EXPECT_EQ(chip_rows, host_rows);
    const Sizes sizes = SizesOf(AVR_SIZE, elf);
    std::printf("Uno sketch with Serial: %ld bytes of flash, %ld of RAM\n", sizes.text + sizes.data,
                sizes.data + sizes.bss);
}

// What a program prints on its standard error until it has printed `rows` rows of text art (or
// ten seconds pass); then it is stopped. For a sketch whose loop() runs on for ever.
QByteArray ErrorUntilRows(const QString& program, const QStringList& arguments, int rows) {
    // The loop has three ways out: enough rows, ten seconds gone, or the process no longer
    // running, which also covers a program that could not start. The caller gets whatever was
    // printed and has to check the number of rows itself.
    QProcess process;
    process.start(program, arguments);
    QByteArray printed;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && PictureRows(printed).size() < rows &&
           process.state() != QProcess::NotRunning) {
        // The wait is capped at 200 ms so that the clock, the row count and the process state are
        // looked at again even while nothing arrives.
        process.waitForReadyRead(200);
        // One read can end in the middle of a row, so the bytes are gathered and the rows counted
        // again over the whole text, not piece by piece.
        printed += process.readAllStandardError();
    }
    // Killing only asks for the end. Waiting for it lets the last output be collected and keeps
    // the QProcess from being destroyed while its program still runs.
    process.kill();
    process.waitForFinished();
    return printed + process.readAllStandardError();
}

// A file that cannot be opened reads as empty text, so a file absent from the exported library
// shows up as a failed contains() check in the test.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// glyfora-export --arduino-library writes a library folder whose every example builds for the
// Uno against the Arduino AVR core, with the display libraries' stand-ins, without a warning;
// the page buffer's example, run in simavr, prints over its UART the frame the host draws.
TEST(ArduinoLibrary, ExamplesBuildForTheUnoAndThePageBufferRunsInSimavr) {
    if (!Found(AVR_GCC) || !Found(SIMAVR) || !QFile::exists(ARDUINO_CORE_ARCHIVE))
        GTEST_SKIP() << "the Arduino AVR core, avr-gcc or simavr is not installed (scripts/setup.sh "
                        "installs arduino-core-avr, gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    // The folder is named Nazli16, and the checks below expect that same name in the properties,
    // the JSON, the header and the C source.
    const QString library = dir.filePath("Nazli16");
    const Ran exported =
        RunProgram(GLYFORA_EXPORT, {"--font", "Nazli", "--px", "16", "--arduino-library", library + "/"});
    // Code 2 together with the face's name in the error text is taken as a font that is not
    // installed. Other failures of the exporter go on to the assertion and fail the test.
    if (exported.code == 2 && exported.err.contains("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();

    const QString properties = ReadText(library + "/library.properties");
    // The name may stand on the file's first line, with no newline before it, hence the two forms.
    // The newline after it keeps a longer name such as "Nazli16b" from matching.
    EXPECT_TRUE(properties.contains("\nname=Nazli16\n") || properties.startsWith("name=Nazli16\n"));
    EXPECT_TRUE(properties.contains("\nincludes=Nazli16.h\n"));
    EXPECT_TRUE(properties.contains("\narchitectures=*\n"));
    // Empty or malformed text parses to a null document, which is not an object, so the test stops
    // at the assertion before reading keys from it.
    const QJsonDocument json = QJsonDocument::fromJson(ReadText(library + "/library.json").toUtf8());
    ASSERT_TRUE(json.isObject());
    EXPECT_EQ(json.object()["name"].toString(), "Nazli16");
    EXPECT_EQ(json.object()["headers"].toString(), "Nazli16.h");
    EXPECT_TRUE(ReadText(library + "/src/Nazli16.h").contains("glyph_draw_pages"));
    EXPECT_TRUE(ReadText(library + "/src/Nazli16.c").contains("#include \"Nazli16.h\""));

    const QString standins = QString(kTestDir) + "/standins";
    const QStringList libraries = {library, QString(ARDUINO_AVR_DIR) + "/libraries/Wire",
                                   standins + "/Adafruit_GFX_Library",
                                   standins + "/Adafruit_ST7735_and_ST7789_Library", standins + "/U8g2"};
    // QDir sorts by name unless told otherwise, so the expected list is in alphabetical order. An
    // example added to or dropped from the exporter has to be changed here too.
    const QStringList examples = QDir(library + "/examples").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(examples, QStringList({"AdafruitGFX", "PageBuffer", "U8g2"}));
    for (const QString& example : examples) {
        // A sketch's main file carries its folder's name, as in examples/U8g2/U8g2.ino, so the one
        // name gives both parts of the path.
        const QString sketch = library + "/examples/" + example;
        EXPECT_TRUE(ReadText(sketch + "/" + example + ".ino").contains("#include <Nazli16.h>"))
            << example.toStdString();
        // Each example gets an ELF file of its own name. PageBuffer.elf has to remain after the
        // loop, since the simulator runs it below.
        const Ran built = RunProgram(BUILD_SKETCH, QStringList{ARDUINO_CORE_ARCHIVE, ARDUINO_AVR_DIR, sketch,
                                                               dir.filePath(example + ".elf")} +
                                                       libraries);
        ASSERT_EQ(built.code, 0) << example.toStdString() << ": " << built.out.toStdString()
                                 << built.err.toStdString();
        EXPECT_EQ(built.out + built.err, QByteArray()) << example.toStdString() << ": a warning";
        const Sizes sizes = SizesOf(AVR_SIZE, dir.filePath(example + ".elf"));
        std::printf("%s for the Uno: %ld bytes of flash, %ld of RAM\n", example.toUtf8().constData(),
                    sizes.text + sizes.data, sizes.data + sizes.bss);
    }

    // The host draws the page buffer example's line and box through the plot path, in one frame.
    const QString pageBuffer = ReadText(library + "/examples/PageBuffer/PageBuffer.ino");
    const char* const line = "ساعت ۱۰:۳۰، دما ۲۳";
    const char* const paragraph =
        "فردا هوا آفتابی است و دما تا ۲۸ درجه بالا می‌رود.";
    // The sketch draws into a band, so its y positions have `top` subtracted: with top at 16, the
    // frame's row 0 lies at -16 in the band. The host has the whole frame and passes 0 and
    // glyph_line_height() unshifted.
    EXPECT_TRUE(pageBuffer.contains(
        QString("glyph_draw_pages(band, kWidth, kBand, \"%1\", kWidth, 0 - top);").arg(line)));
    EXPECT_TRUE(
        pageBuffer.contains(QString("glyph_draw_pages_box(band, kWidth, kBand, \"%1\", 0,").arg(paragraph)));
    EXPECT_TRUE(pageBuffer.contains(
        "glyph_line_height() - top, kWidth, kHeight - glyph_line_height(), GLYPH_ELLIPSIS);"));
    QFile host(dir.filePath("host.c"));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    // The plot function drops pixels outside 128 by 64, because a write past the array would spoil
    // the frame. Each printed row is 130 characters, 128 pixels between two bars. Both texts go in
    // through one arg() call, which fills %1 and %2 in a single pass, and toUtf8() gives the C
    // literals the bytes the font's routines read.
    host.write(QString("#define GLYPH_IMPLEMENTATION\n#include \"Nazli16.h\"\n#include <stdio.h>\n"
                       "static unsigned char frame[64][128];\n"
                       "static void plot(int x, int y, void *ctx) {\n    (void)ctx;\n"
                       "    if (x >= 0 && x < 128 && y >= 0 && y < 64) frame[y][x] = 1;\n}\n"
                       "int main(void) {\n    int x, y;\n"
                       "    glyph_draw_utf8(\"%1\", 128, 0, plot, NULL);\n"
                       "    glyph_draw_box(\"%2\", 0, glyph_line_height(), 128, 64 - glyph_line_height(),\n"
                       "                   GLYPH_ELLIPSIS, plot, NULL);\n"
                       "    for (y = 0; y < 64; ++y) {\n        putchar('|');\n"
                       "        for (x = 0; x < 128; ++x) putchar(frame[y][x] ? '#' : '.');\n"
                       "        printf(\"|\\n\");\n    }\n    return 0;\n}\n")
                   .arg(line, paragraph)
                   .toUtf8());
    // Closing flushes the buffered text to disk; the compiler opens the same file next.
    host.close();
    // Nazli16.c is not on this command line: host.c defines GLYPH_IMPLEMENTATION and so takes the
    // routines from the header itself.
    const Ran host_built =
        RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-I", library + "/src",
                              host.fileName(), "-o", dir.filePath("host")});
    ASSERT_EQ(host_built.code, 0) << host_built.err.toStdString();
    const QStringList host_rows = PictureRows(RunProgram(dir.filePath("host"), {}).out);
    ASSERT_EQ(host_rows.size(), 64);
    // Here 64 is the display's height in rows, so the simulator is stopped once one whole frame
    // has been read.
    const QStringList chip_rows = PictureRows(
        ErrorUntilRows(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("PageBuffer.elf")}, 64));
    EXPECT_EQ(chip_rows, host_rows);
}

// What a Cortex-M program is built and linked with to use newlib-nano, with semihosting for the
// board's output: nano's configuration header ahead of newlib's own (in the folder "nano" beside
// newlib.h, as the newlib package lays them out; the compiler tells where newlib.h is), and nano's
// C library and semihosting library in place of the default libraries. Empty where the compiler
// finds no newlib.
QStringList NewlibNano() {
    // The probe is a one-line file that includes newlib.h. It is preprocessed, not compiled, just
    // to learn which path the compiler resolves the header to.
    QTemporaryDir dir;
    const QString probe = dir.filePath("probe.c");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly) || file.write("#include <newlib.h>\n") < 0)
        return {};
    file.close();
    // With -E -M the compiler prints a make rule naming the headers it opened. From a path ending
    // in include/newlib.h the expression keeps the part up to include, and "/nano" is added to
    // that.
    const Ran found = RunProgram(ARM_GCC, {"-E", "-M", probe});
    const QRegularExpressionMatch header = QRegularExpression("(\\S+)/newlib\\.h").match(found.out);
    const QString nano = header.hasMatch() ? header.captured(1) + "/nano" : QString();
    // Finding newlib is not enough, as its nano variant may be absent. The nano folder must hold a
    // newlib.h of its own, or the list is empty.
    if (found.code != 0 || !QFile::exists(nano + "/newlib.h"))
        return {};
    // -isystem puts nano's folder ahead of the compiler's standard ones. -nodefaultlibs drops
    // libgcc as well, so it is named again. The group makes the linker search the three libraries
    // repeatedly, since they can need symbols from one another in either direction.
    return {"-isystem", nano,       "-nodefaultlibs", "-Wl,--start-group",
            "-lgcc",    "-lc_nano", "-lrdimon_nano",  "-Wl,--end-group"};
}

// Builds a Cortex-M program from the board's start, its linker script and the given sources.
Ran BuildArm(const QString& cpu, const QStringList& sources, const QString& elf, const QString& include) {
    // The probe runs once per test process, on the first call, and its answer is kept for later
    // builds, the empty one included.
    static const QStringList nano = NewlibNano();
    if (nano.isEmpty()) {
        Ran none;
        // The reason goes into err because the calling tests print that text beside their check of
        // the exit code.
        none.err =
            "arm-none-eabi-gcc finds no newlib-nano (scripts/setup.sh installs libnewlib-arm-none-eabi)";
        return none;
    }
    // The board's own startup.c and linker script replace the toolchain's start files. Giving each
    // function and each data object its own section lets --gc-sections drop what a program does
    // not reach, and the flash figures below depend on that.
    QStringList arguments = {"-mcpu=" + cpu,
                             "-mthumb",
                             "-Os",
                             "-std=c99",
                             "-Wall",
                             "-Wextra",
                             "-Werror",
                             "-pedantic",
                             "-ffunction-sections",
                             "-fdata-sections",
                             include,
                             "-nostartfiles",
                             "-T",
                             QString(kTestDir) + "/arm/board.ld",
                             QString(kTestDir) + "/arm/startup.c"};
    // `sources` goes to the compiler as it stands, so a caller may put options in it, as the flash
    // test does with -DPATH. The libraries must follow the sources: the linker takes from an
    // archive just what is still undefined when it gets there.
    arguments << sources << nano << "-Wl,--gc-sections"
              << "-o" << elf;
    return RunProgram(ARM_GCC, arguments);
}

// One C program, board_lines.c, is compiled for the host and for both cores. The Cortex-M0 build
// has to compile and link without a warning, while the Cortex-M3 build is also run and compared.
TEST(CortexM, LinesInQemuEqualTheHostsByteForByte) {
    if (!Found(ARM_GCC) || !Found(QEMU_ARM))
        GTEST_SKIP() << "arm-none-eabi-gcc or qemu-system-arm is not installed (scripts/setup.sh installs "
                        "gcc-arm-none-eabi, libnewlib-arm-none-eabi, qemu-system-arm)";
    QTemporaryDir dir;
    const QString header = dir.filePath("font.h");
    if (!WriteNazli(header))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const QString include = "-DFONT_HEADER=\"" + header + "\"";
    const QString program = QString(kTestDir) + "/board_lines.c";

    const Ran host_built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic",
                                                 include, program, "-o", dir.filePath("host")});
    ASSERT_EQ(host_built.code, 0) << host_built.err.toStdString();
    const Ran host = RunProgram(dir.filePath("host"), {});
    ASSERT_EQ(host.code, 0);
    // Guards the comparison at the end: a host run that drew nothing could otherwise be matched by
    // a board that drew nothing.
    ASSERT_TRUE(host.out.contains('#'));

    for (const QString cpu : {"cortex-m0", "cortex-m3"}) {
        const Ran built = BuildArm(cpu, {program}, dir.filePath(cpu + ".elf"), include);
        ASSERT_EQ(built.code, 0) << cpu.toStdString() << ": " << built.err.toStdString();
        EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";
    }
    // The lm3s6965evb board has a Cortex-M3, so that ELF file is the one loaded. Semihosting
    // passes the program's output through to qemu, and "-monitor none" keeps qemu's own console
    // out of it, which a comparison of bytes needs.
    const Ran board = RunProgram(QEMU_ARM, {"-M", "lm3s6965evb", "-nographic", "-monitor", "none",
                                            "-semihosting", "-kernel", dir.filePath("cortex-m3.elf")});
    ASSERT_EQ(board.code, 0) << board.err.toStdString();
    // The sizes are compared first to show whether output was lost or added. The contents are
    // compared inside EXPECT_TRUE so that a difference prints the short message and not both
    // outputs in full.
    EXPECT_EQ(board.out.size(), host.out.size());
    EXPECT_TRUE(board.out == host.out) << "the board's lines differ from the host's";
}

// The display adapters compile for Cortex-M as C++11 (and u8g2's as C99), against the libraries'
// stand-ins, with every warning an error (int is 32 bits there, the libraries' coordinates 16).
TEST(CortexM, AdaptersCompileForCortexM3) {
    // Nothing is linked or run here: both sources are compiled with -c, so the test covers types,
    // overloads and warnings, not what is drawn.
    if (!Found(ARM_GXX))
        GTEST_SKIP() << "arm-none-eabi-g++ is not installed (scripts/setup.sh installs gcc-arm-none-eabi)";
    QTemporaryDir dir;
    const QString header = dir.filePath("font.h");
    if (!WriteNazli(header))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    QFile source(dir.filePath("adapters.cpp"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // The display object is passed by reference in some calls and by pointer in others, and u8g2
    // also through getU8g2(), so both forms of the adapters must resolve. The text's backslashes
    // are doubled here so that the generated file holds the escapes, not raw bytes. The results
    // are summed, so each must convert to int without a warning.
    source.write(
        "#include <Adafruit_GFX.h>\n#include <Adafruit_ST7789.h>\n#include <U8g2lib.h>\n"
        "#define GLYPH_IMPLEMENTATION\n#include FONT_HEADER\n"
        "static glyph_laid_line line;\n"
        "int draw(Adafruit_ST7789& tft, U8G2& u8g2, unsigned char* frame) {\n"
        "    glyph_layout(\"\\xd8\\xb3\", &line);\n"
        "    return glyph_draw_gfx(tft, \"\\xd8\\xb3\", 239, 0, ST77XX_WHITE) +\n"
        "           (int)glyph_draw_gfx_box(&tft, \"\\xd8\\xb3\", 0, 20, 240, 40, GLYPH_ELLIPSIS, 1) +\n"
        "           glyph_draw_u8g2(u8g2, \"\\xd8\\xb3\", 128, 0) + glyph_draw_u8g2_laid(u8g2, &line, 128, "
        "20) +\n"
        "           (int)glyph_draw_u8g2_box(u8g2.getU8g2(), \"\\xd8\\xb3\", 0, 40, 128, 24, 0) +\n"
        "           glyph_draw_pages(frame, 128, 64, \"\\xd8\\xb3\", 128, 0);\n}\n");
    source.close();
    const QString standins = QString(kTestDir) + "/standins";
    // Exceptions and RTTI are switched off, as Arduino cores commonly do, so an adapter that used
    // either would fail to compile.
    const Ran built = RunProgram(
        ARM_GXX,
        {"-mcpu=cortex-m3", "-mthumb", "-Os", "-std=c++11", "-Wall", "-Wextra", "-Werror", "-fno-exceptions",
         "-fno-rtti", "-DFONT_HEADER=\"" + header + "\"", "-I" + standins + "/Adafruit_GFX_Library/src",
         "-I" + standins + "/Adafruit_ST7735_and_ST7789_Library/src", "-I" + standins + "/U8g2/src", "-c",
         source.fileName(), "-o", dir.filePath("adapters.o")});
    // These are EXPECTs, not ASSERTs, so that the C half below is still tried when the C++ half
    // fails.
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";

    // u8g2 is a C library: its adapter compiles as C99 too
    QFile c(dir.filePath("u8g2.c"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    // C has no references or classes, so the u8g2 handle is a plain pointer and the laid line's
    // type is written with its struct tag.
    c.write(
        "#include <u8g2.h>\n#define GLYPH_IMPLEMENTATION\n#include FONT_HEADER\n"
        "static struct glyph_laid_line line;\n"
        "int draw(u8g2_t *u8g2);\n"
        "int draw(u8g2_t *u8g2) {\n"
        "    glyph_layout(\"\\xd8\\xb3\", &line);\n"
        "    return glyph_draw_u8g2(u8g2, \"\\xd8\\xb3\", 128, 0) + glyph_draw_u8g2_laid(u8g2, &line, 128, "
        "20) +\n"
        "           (int)glyph_draw_u8g2_box(u8g2, \"\\xd8\\xb3\", 0, 40, 128, 24, GLYPH_ELLIPSIS);\n}\n");
    c.close();
    const Ran built_c =
        RunProgram(ARM_GCC, {"-mcpu=cortex-m3", "-mthumb", "-Os", "-std=c99", "-pedantic", "-Wall", "-Wextra",
                             "-Werror", "-DFONT_HEADER=\"" + header + "\"", "-I" + standins + "/U8g2/src",
                             "-c", c.fileName(), "-o", dir.filePath("u8g2.o")});
    EXPECT_EQ(built_c.code, 0) << built_c.err.toStdString();
    EXPECT_EQ(built_c.out + built_c.err, QByteArray()) << "a warning";
}

// What the font and its routines take in flash for each way of drawing, on the ATmega328P
// (avr-gcc -Os, as a bare program and with -flto as Arduino builds) and on Cortex-M0 and M3:
// a program that draws a line, less the same program setting one pixel.
TEST(CortexM, FlashOfEachPathBesideTheAvrs) {
    // Four programs are built per chip from path_sizes.c, told apart by PATH. Number 0 is the
    // baseline, and its size is taken from the other three, so start code and C library parts
    // common to both cancel out.
    if (!Found(ARM_GCC) || !Found(AVR_GCC))
        GTEST_SKIP() << "arm-none-eabi-gcc or avr-gcc is not installed (scripts/setup.sh installs "
                        "gcc-arm-none-eabi, libnewlib-arm-none-eabi, gcc-avr, avr-libc)";
    QTemporaryDir dir;
    const QString header = dir.filePath("font.h");
    if (!WriteNazli(header))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const QString include = "-DFONT_HEADER=\"" + header + "\"";
    const QString source = QString(kTestDir) + "/path_sizes.c";
    // For an Arm entry the name is also the -mcpu value and flags stays empty, since BuildArm
    // brings its own. For an AVR entry the name is just a label, which is why "atmega328p -flto"
    // can stand there.
    struct Chip {
        const char* name;
        bool arm;
        QStringList flags;
    };
    const Chip chips[] = {
        {"atmega328p",
         false,
         {"-mmcu=atmega328p", "-ffunction-sections", "-fdata-sections", "-Wl,--gc-sections"}},
        {"atmega328p -flto",
         false,
         {"-mmcu=atmega328p", "-ffunction-sections", "-fdata-sections", "-Wl,--gc-sections", "-flto"}},
        {"cortex-m0", true, {}},
        {"cortex-m3", true, {}},
    };
    // These names belong to PATH 1 to 3. The baseline has none, so the print below looks them up
    // with path - 1.
    const char* const paths[] = {"plot", "spans", "pages"};
    for (const Chip& chip : chips) {
        long flash[4] = {0, 0, 0, 0};
        for (int path = 0; path < 4; ++path) {
            // The four file names are used again for the next chip. That works because each file
            // is measured straight after it is built.
            const QString elf = dir.filePath(QString("sizes%1.elf").arg(path));
            const QString define = "-DPATH=" + QString::number(path);
            const Ran built = chip.arm
                                  ? BuildArm(chip.name, {define, source}, elf, include)
                                  : RunProgram(AVR_GCC, chip.flags + QStringList{"-Os", "-std=c99", "-Wall",
                                                                                 "-Wextra", "-Werror", define,
                                                                                 include, source, "-o", elf});
            ASSERT_EQ(built.code, 0) << chip.name << ": " << built.err.toStdString();
            // Each ELF file is read with the size tool of its own toolchain.
            const Sizes sizes = SizesOf(chip.arm ? ARM_SIZE : AVR_SIZE, elf);
            // Also catches output that SizesOf could not read, which leaves text at -1 and would
            // otherwise spoil the subtraction below.
            ASSERT_GT(sizes.text, 0);
            flash[path] = sizes.text + sizes.data;
        }
        for (int path = 1; path < 4; ++path) {
            // With a baseline of 600 bytes and a drawing program of 6200, the difference is 5600
            // and passes. A difference of 2000 or less would mean the font's tables were not
            // linked in, for instance because the drawing call had been dropped as unused.
            EXPECT_GT(flash[path] - flash[0], 2000) << "the tables alone take 2 KB";
            std::printf("%s, Nazli 16 px through %s: %ld bytes of flash\n", chip.name, paths[path - 1],
                        flash[path] - flash[0]);
        }
    }
}

} // namespace
