// On the chip: the example program for an ATmega328P draws two lines into a frame buffer in RAM
// and prints it over its UART; simavr runs it, and the picture must equal the one the same
// program prints on this computer from the same header.

#include "chip_run.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using chip_run::Found;
using chip_run::PictureRows;
using chip_run::Ran;
using chip_run::RunProgram;

void DrawOnChipAndHost(const QString& header) {
    if (!Found(AVR_GCC) || !Found(SIMAVR))
        GTEST_SKIP()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    const QString program = QString(EXAMPLES_DIR) + "/frame_text_art.c";
    const QString include = "-DFONT_HEADER=\"" + header + "\"";
    Ran built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", include,
                                      program, "-o", dir.filePath("host")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    built = RunProgram(AVR_GCC, {"-mmcu=atmega328p", "-DF_CPU=16000000UL", "-Os", "-std=c99", "-Wall",
                                 "-Wextra", "-Werror", include, program, "-o", dir.filePath("chip.elf")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();

    const Ran host = RunProgram(dir.filePath("host"), {});
    ASSERT_EQ(host.code, 0);
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("chip.elf")});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();

    const QStringList hostRows = PictureRows(host.out), chipRows = PictureRows(chip.out + chip.err);
    ASSERT_EQ(hostRows.size(), 64);
    ASSERT_EQ(chipRows.size(), 64) << chip.err.toStdString();
    EXPECT_TRUE(hostRows.join("").contains('#'));
    for (int y = 0; y < 64; ++y)
        EXPECT_EQ(chipRows[y].toStdString(), hostRows[y].toStdString()) << "row " << y;
    const QRegularExpressionMatch figures =
        QRegularExpression("cycles (\\d+) stack (\\d+)").match(QString::fromLatin1(chip.err));
    ASSERT_TRUE(figures.hasMatch());
    std::printf("on the chip: %s cycles for the first line, %s bytes of stack at most\n",
                figures.captured(1).toUtf8().constData(), figures.captured(2).toUtf8().constData());
}

TEST(FirmwareChip, SyntheticFontDrawsAsOnTheHost) {
    QTemporaryDir dir;
    const Ran written = RunProgram(WRITE_SAMPLE_HEADER, {dir.filePath("font.h"), "glyph"});
    ASSERT_EQ(written.code, 0);
    DrawOnChipAndHost(dir.filePath("font.h"));
}

TEST(FirmwareChip, NazliDrawsAsOnTheHost) {
    QTemporaryDir dir;
    const Ran written = RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", dir.filePath("font.h"), "glyph"});
    if (written.code != 0 || written.err.contains("missing"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    DrawOnChipAndHost(dir.filePath("font.h"));
}

} // namespace
