// The firmware font as users build it: a sketch compiled as the Arduino build compiles it for the
// Uno, against the Arduino AVR core, run in simavr; and the font with its routines compiled for
// Cortex-M0 and Cortex-M3, run on a Cortex-M3 board in qemu. What the chips print must equal what
// the same code prints on this computer.

#include "chip_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using chip_run::Found;
using chip_run::PictureRows;
using chip_run::Ran;
using chip_run::RunProgram;

const char kTestDir[] = FIRMWARE_TEST_DIR;

// Writes Nazli's 16-pixel header to path; false when the face is not installed.
bool WriteNazli(const QString& path) {
    const Ran written = RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", path, "glyph"});
    return written.code == 0 && !written.err.contains("missing");
}

// text, data and bss of an ELF file, as a size tool prints them.
struct Sizes {
    long text = -1, data = -1, bss = -1;
};

Sizes SizesOf(const char* sizeTool, const QString& elf) {
    const Ran ran = RunProgram(sizeTool, {elf});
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

bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

TEST(ArduinoUno, SketchPrintsTheHostsFrameOverSerial) {
    if (!Found(AVR_GCC) || !Found(SIMAVR) || !QFile::exists(ARDUINO_CORE_ARCHIVE))
        GTEST_SKIP() << "the Arduino AVR core, avr-gcc or simavr is not installed (scripts/setup.sh "
                        "installs arduino-core-avr, gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    const QString sketch = dir.filePath("frame_over_serial");
    ASSERT_TRUE(CopyFolder(QString(kTestDir) + "/arduino/frame_over_serial", sketch));
    if (!WriteNazli(sketch + "/font.h"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";

    const QString elf = dir.filePath("sketch.elf");
    const Ran built = RunProgram(BUILD_SKETCH, {ARDUINO_CORE_ARCHIVE, ARDUINO_AVR_DIR, sketch, elf});
    ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
    EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";

    const QString include = "-DFONT_HEADER=\"" + sketch + "/font.h\"";
    const Ran host_built =
        RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", include,
                              QString(EXAMPLES_DIR) + "/frame_text_art.c", "-o", dir.filePath("host")});
    ASSERT_EQ(host_built.code, 0) << host_built.err.toStdString();
    const Ran host = RunProgram(dir.filePath("host"), {});
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", elf});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();
    const QStringList host_rows = PictureRows(host.out), chip_rows = PictureRows(chip.out + chip.err);
    ASSERT_EQ(host_rows.size(), 64);
    EXPECT_TRUE(host_rows.join("").contains('#'));
    EXPECT_EQ(chip_rows, host_rows);
    const Sizes sizes = SizesOf(AVR_SIZE, elf);
    std::printf("Uno sketch with Serial: %ld bytes of flash, %ld of RAM\n", sizes.text + sizes.data,
                sizes.data + sizes.bss);
}

// Builds a Cortex-M program from the board's start, its linker script and the given sources.
Ran BuildArm(const QString& cpu, const QStringList& sources, const QString& elf, const QString& include) {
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
                             "--specs=nano.specs",
                             "--specs=rdimon.specs",
                             QString(kTestDir) + "/arm/startup.c"};
    arguments << sources << "-Wl,--gc-sections"
              << "-o" << elf;
    return RunProgram(ARM_GCC, arguments);
}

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
    ASSERT_TRUE(host.out.contains('#'));

    for (const QString cpu : {"cortex-m0", "cortex-m3"}) {
        const Ran built = BuildArm(cpu, {program}, dir.filePath(cpu + ".elf"), include);
        ASSERT_EQ(built.code, 0) << cpu.toStdString() << ": " << built.err.toStdString();
        EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";
    }
    const Ran board = RunProgram(QEMU_ARM, {"-M", "lm3s6965evb", "-nographic", "-monitor", "none",
                                            "-semihosting", "-kernel", dir.filePath("cortex-m3.elf")});
    ASSERT_EQ(board.code, 0) << board.err.toStdString();
    EXPECT_EQ(board.out.size(), host.out.size());
    EXPECT_TRUE(board.out == host.out) << "the board's lines differ from the host's";
}

// What the font and its routines take in flash on Cortex-M: a program that draws a line into a
// frame buffer, less the same program setting one pixel.
TEST(CortexM, FlashOfTheFontAndItsRoutines) {
    if (!Found(ARM_GCC))
        GTEST_SKIP() << "arm-none-eabi-gcc is not installed (scripts/setup.sh installs gcc-arm-none-eabi, "
                        "libnewlib-arm-none-eabi)";
    QTemporaryDir dir;
    const QString header = dir.filePath("font.h");
    if (!WriteNazli(header))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    QFile source(dir.filePath("draw.c"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(
        "#define GLYPH_IMPLEMENTATION\n#include FONT_HEADER\n"
        "static unsigned char frame[64][16];\n"
        "static void plot(int x, int y, void *ctx) {\n    (void)ctx;\n"
        "    if (x >= 0 && x < 128 && y >= 0 && y < 64) frame[y][x / 8] |= (unsigned char)(1u << x % 8);\n}\n"
        "int main(void) {\n    plot(1, 1, 0);\n#ifdef DRAW\n"
        "    glyph_draw_utf8(\"\\xd8\\xb3\\xd9\\x84\\xd8\\xa7\\xd9\\x85\", 127, 0, plot, 0);\n#endif\n"
        "    return frame[5][5];\n}\n");
    source.close();
    const QString include = "-DFONT_HEADER=\"" + header + "\"";
    for (const QString cpu : {"cortex-m0", "cortex-m3"}) {
        long flash[2] = {0, 0};
        for (int draw = 0; draw < 2; ++draw) {
            const QString elf = dir.filePath(cpu + QString::number(draw) + ".elf");
            const Ran built = BuildArm(cpu, {draw ? "-DDRAW" : "-UDRAW", source.fileName()}, elf, include);
            ASSERT_EQ(built.code, 0) << built.err.toStdString();
            const Sizes sizes = SizesOf(ARM_SIZE, elf);
            ASSERT_GT(sizes.text, 0);
            flash[draw] = sizes.text + sizes.data;
        }
        EXPECT_GT(flash[1] - flash[0], 2000) << "the tables alone take 2 KB";
        std::printf("%s: Nazli 16 px and the line routines take %ld bytes of flash\n",
                    cpu.toUtf8().constData(), flash[1] - flash[0]);
    }
}

} // namespace
