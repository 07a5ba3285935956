// The paging example on an ATmega328P in simavr against the same program on the computer: the
// same pages, the program's stack within the bound the manual states, and what a page costs;
// and what the box routines add to a program's flash.

#include "chip_run.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using chip_run::Found;
using chip_run::PictureRows;
using chip_run::Ran;
using chip_run::RunProgram;

// The published figures (README, manual): a whole Uno program paging a text with the default
// of 64 characters a line keeps its stack within 450 bytes; a page of Nazli 12 px takes about
// this many cycles; the box routines add about this much to a program that draws lines.
constexpr long kStackBound = 450;
constexpr long kCyclesAPage = 562'000;
constexpr long kBoxFlash = 1'684;

// The font of the example, as its comment makes it.
bool MakeFont(const QTemporaryDir& dir) {
    const Ran made = RunProgram(GLYFORA_EXPORT, {"--font", "Nazli", "--format", "c", "--px", "12",
                                                 "--letters", "ArduinoLCDUSB", "-o", dir.filePath("font.h")});
    return made.code == 0;
}

TEST(FirmwarePaging, PagesOnTheChipAsOnTheHost) {
    if (!Found(AVR_GCC) || !Found(SIMAVR))
        GTEST_SKIP()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    if (!MakeFont(dir))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const QString program = QString(EXAMPLES_DIR) + "/paging.c";
    const QString include = "-DFONT_HEADER=\"" + dir.filePath("font.h") + "\"";
    Ran built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "-DPAGE_MS=0",
                                      include, program, "-o", dir.filePath("host")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    built =
        RunProgram(AVR_GCC, {"-mmcu=atmega328p", "-DF_CPU=16000000UL", "-Os", "-std=c99", "-Wall", "-Wextra",
                             "-Werror", "-DPAGE_MS=0", include, program, "-o", dir.filePath("chip.elf")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    const Ran host = RunProgram(dir.filePath("host"), {});
    ASSERT_EQ(host.code, 0);
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("chip.elf")});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();

    const QStringList hostRows = PictureRows(host.out), chipRows = PictureRows(chip.out + chip.err);
    const long pages = hostRows.size() / 64;
    EXPECT_GE(pages, 8) << "a text of a few hundred words";
    ASSERT_EQ(hostRows.size(), pages * 64);
    ASSERT_EQ(chipRows, hostRows);
    // every page holds ink in its last line but the last page
    for (long page = 0; page + 1 < pages; ++page)
        EXPECT_TRUE(hostRows.mid(int(page * 64 + 44), 20).join("").contains('#')) << "page " << page + 1;

    QString printed = QString::fromLatin1(chip.err);
    printed.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    long most = 0, sum = 0, count = 0;
    for (auto it = QRegularExpression("page (\\d+) cycles (\\d+)").globalMatch(printed); it.hasNext();) {
        const long cycles = it.next().captured(2).toLong();
        most = std::max(most, cycles);
        sum += cycles;
        ++count;
    }
    ASSERT_EQ(count, pages);
    const QRegularExpressionMatch stack = QRegularExpression("stack (\\d+)").match(printed);
    ASSERT_TRUE(stack.hasMatch());
    std::printf("%ld pages; a page takes %ld cycles on average, %ld at most; the program's stack %ld bytes\n",
                pages, sum / count, most, stack.captured(1).toLong());
    EXPECT_LE(stack.captured(1).toLong(), kStackBound);
    EXPECT_LE(sum / count, kCyclesAPage * 105 / 100);
}

TEST(FirmwarePaging, WhatTheBoxAddsToAProgram) {
    if (!Found(AVR_GCC) || !Found(AVR_SIZE))
        GTEST_SKIP() << "avr-gcc is not installed (scripts/setup.sh installs gcc-avr, avr-libc)";
    QTemporaryDir dir;
    if (!MakeFont(dir))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    long size[2] = {0, 0};
    for (const bool box : {false, true}) {
        QStringList arguments = {"-mmcu=atmega328p",
                                 "-Os",
                                 "-std=c99",
                                 "-Wall",
                                 "-Wextra",
                                 "-Werror",
                                 "-ffunction-sections",
                                 "-fdata-sections",
                                 "-Wl,--gc-sections",
                                 "-DFONT_HEADER=\"" + dir.filePath("font.h") + "\"",
                                 QString(FIRMWARE_TEST_DIR) + "/box_footprint.c",
                                 "-o",
                                 dir.filePath("fp.elf")};
        if (box)
            arguments << "-DBOX";
        const Ran built = RunProgram(AVR_GCC, arguments);
        ASSERT_EQ(built.code, 0) << built.err.toStdString();
        const Ran sized = RunProgram(AVR_SIZE, {dir.filePath("fp.elf")});
        const QRegularExpressionMatch m =
            QRegularExpression("\\n\\s*(\\d+)\\s+(\\d+)").match(QString::fromLatin1(sized.out));
        ASSERT_TRUE(m.hasMatch()) << sized.out.toStdString();
        size[box] = m.captured(1).toLong() + m.captured(2).toLong();
    }
    std::printf("a line: %ld bytes; a box: %ld bytes; the box adds %ld\n", size[0], size[1],
                size[1] - size[0]);
    EXPECT_LE(size[1] - size[0], kBoxFlash * 105 / 100);
}

} // namespace
