// On the chip: the example program for an ATmega328P draws two lines into a frame buffer in RAM
// and prints it over its UART; simavr runs it, and the picture must equal the one the same
// program prints on this computer from the same header.

#include "chip_run.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using chip_run::Found;
using chip_run::PictureRows;
using chip_run::Ran;
using chip_run::RunProgram;
using testing::Test;

// The figures of a run on the chip.
struct ChipFigures {
    long cycles = -1; // of the first line
    long stack = -1;  // the most the program used, in bytes
};

// The figures the README and the header's manual publish for examples/frame_text_art.c (and the
// synthetic font's, measured alike): the cycles of its first line (17 glyphs) and the program's
// stack. A change may take each up to 5 % above them; beyond that the published figures are no
// longer true.
struct Published {
    const char* face; // "synthetic": the tests' font of boxes
    int px;
    long cycles;
    long stack;
};
constexpr Published kPublished[] = {
    {"synthetic", 16, 72'600, 372},
    {"Nazli", 12, 60'000, 372},
    {"Nazli", 16, 71'000, 372},
    {"Nazli", 24, 101'000, 372},
};

void ExpectWithinPublished(const ChipFigures& figures, const Published& published) {
    EXPECT_LE(figures.cycles, published.cycles * 105 / 100) << published.face << " " << published.px << " px";
    EXPECT_LE(figures.stack, published.stack * 105 / 100) << published.face << " " << published.px << " px";
}

void DrawOnChipAndHost(const QString& header, ChipFigures& figures) {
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
    const QRegularExpressionMatch m =
        QRegularExpression("cycles (\\d+) stack (\\d+)").match(QString::fromLatin1(chip.err));
    ASSERT_TRUE(m.hasMatch());
    figures.cycles = m.captured(1).toLong();
    figures.stack = m.captured(2).toLong();
    std::printf("on the chip: %ld cycles for the first line, %ld bytes of stack at most\n", figures.cycles,
                figures.stack);
}

TEST(FirmwareChip, SyntheticFontDrawsAsOnTheHost) {
    QTemporaryDir dir;
    const Ran written = RunProgram(WRITE_SAMPLE_HEADER, {dir.filePath("font.h"), "glyph"});
    ASSERT_EQ(written.code, 0);
    ChipFigures figures;
    DrawOnChipAndHost(dir.filePath("font.h"), figures);
    if (!Test::IsSkipped())
        ExpectWithinPublished(figures, kPublished[0]);
}

TEST(FirmwareChip, NazliDrawsAsOnTheHost) {
    for (const Published& published : kPublished) {
        if (QString(published.face) != "Nazli")
            continue;
        QTemporaryDir dir;
        const Ran written = RunProgram(
            WRITE_FONT_HEADER, {"Nazli", QString::number(published.px), dir.filePath("font.h"), "glyph"});
        if (written.code != 0 || written.err.contains("missing"))
            GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
        ChipFigures figures;
        DrawOnChipAndHost(dir.filePath("font.h"), figures);
        if (Test::IsSkipped() || Test::HasFatalFailure())
            return;
        ExpectWithinPublished(figures, published);
    }
}

} // namespace

// Cycles a code point of each way of drawing, on the chip, over everyday lines of a display in
// Nazli 16 px, built with the Arduino build's flags. The page buffer is the fast path: at most
// 3,000.
TEST(FirmwareChip, CyclesOfEachPath) {
    if (!Found(AVR_GCC) || !Found(SIMAVR))
        GTEST_SKIP()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    const Ran written = RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", dir.filePath("font.h"), "glyph"});
    if (written.code != 0 || written.err.contains("missing"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    // built as the Arduino build builds a sketch: the routines a program does not call are gone
    // before the compiler chooses what to inline
    const Ran built = RunProgram(
        AVR_GCC, {"-mmcu=atmega328p", "-DF_CPU=16000000UL", "-Os", "-flto", "-ffunction-sections",
                  "-fdata-sections", "-Wl,--gc-sections", "-std=c99", "-Wall", "-Wextra", "-Werror",
                  "-DFONT_HEADER=\"" + dir.filePath("font.h") + "\"",
                  QString(FIRMWARE_TEST_DIR) + "/path_cycles.c", "-o", dir.filePath("cycles.elf")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("cycles.elf")});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();
    std::map<QString, double> perCodePoint;
    double codePoints = 0;
    QString printed = QString::fromLatin1(chip.err);
    printed.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    const QRegularExpression figure("(\\w+) cycles (\\d+) codepoints (\\d+)");
    for (auto it = figure.globalMatch(printed); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        codePoints = m.captured(3).toDouble();
        perCodePoint[m.captured(1)] = m.captured(2).toDouble() / codePoints;
        std::printf("%s: %.0f cycles a code point\n", m.captured(1).toUtf8().constData(),
                    perCodePoint[m.captured(1)]);
    }
    ASSERT_EQ(perCodePoint.size(), 4u) << chip.err.toStdString();
    EXPECT_LE(perCodePoint["pages"], 3000) << "the page buffer is the fast path";
    EXPECT_LT(perCodePoint["pages"], perCodePoint["spans"]);
    EXPECT_LT(perCodePoint["spans"], perCodePoint["plot"]);
    EXPECT_LT(perCodePoint["width"], perCodePoint["pages"]);
    const QRegularExpressionMatch runs = QRegularExpression("runs (\\d+)").match(printed);
    ASSERT_TRUE(runs.hasMatch());
    std::printf("spans: %.1f runs a code point\n", runs.captured(1).toDouble() / codePoints);
}

namespace {

// A row of the README's table of what Nazli takes on an ATmega328P.
struct FootprintRow {
    int px = 0;
    long tables = 0, program = 0, programLto = 0;
};

long Number(const QString& text) {
    return QString(text).remove(',').toLong();
}

std::vector<FootprintRow> ReadmeFootprint() {
    QFile readme(README_FILE);
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split('\n');
    const QRegularExpression row(
        "^\\| (\\d+) px \\| ([\\d,]+) bytes \\| ([\\d,]+) bytes \\| ([\\d,]+) bytes \\|$");
    std::vector<FootprintRow> rows;
    bool inTable = false;
    for (const QString& line : lines) {
        inTable = line.startsWith("| Nazli | tables | program") || (inTable && line.startsWith('|'));
        const QRegularExpressionMatch m = row.match(line);
        if (inTable && m.hasMatch())
            rows.push_back(
                {m.captured(1).toInt(), Number(m.captured(2)), Number(m.captured(3)), Number(m.captured(4))});
    }
    return rows;
}

// The README's table of footprints is what the build measures: the tables to the byte, the
// programs (tests/glyfora/firmware/footprint.c, avr-size's text and data) within 5 % either way.
TEST(FirmwareChip, FootprintAsTheReadmeTells) {
    if (!Found(AVR_GCC) || !Found(AVR_SIZE))
        GTEST_SKIP() << "avr-gcc is not installed (scripts/setup.sh installs gcc-avr, avr-libc)";
    const std::vector<FootprintRow> rows = ReadmeFootprint();
    ASSERT_EQ(rows.size(), 3u) << "the README's table of Nazli's footprint";
    QTemporaryDir dir;
    for (const FootprintRow& published : rows) {
        const QString header = dir.filePath(QString("nazli%1.h").arg(published.px));
        const Ran written =
            RunProgram(WRITE_FONT_HEADER, {"Nazli", QString::number(published.px), header, "glyph"});
        if (written.code != 0 || written.err.contains("missing"))
            GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
        const QRegularExpressionMatch tables =
            QRegularExpression("(\\d+) bytes of tables").match(written.out);
        ASSERT_TRUE(tables.hasMatch()) << written.out.toStdString();
        EXPECT_EQ(tables.captured(1).toLong(), published.tables) << published.px << " px";
        for (const bool lto : {false, true}) {
            const QString elf = dir.filePath(QString("footprint%1%2.elf").arg(published.px).arg(lto));
            QStringList arguments = {"-mmcu=atmega328p",
                                     "-Os",
                                     "-std=c99",
                                     "-Wall",
                                     "-Wextra",
                                     "-Werror",
                                     "-ffunction-sections",
                                     "-fdata-sections",
                                     "-Wl,--gc-sections",
                                     "-DFONT_HEADER=\"" + header + "\"",
                                     QString(FIRMWARE_TEST_DIR) + "/footprint.c",
                                     "-o",
                                     elf};
            if (lto)
                arguments << "-flto";
            const Ran built = RunProgram(AVR_GCC, arguments);
            ASSERT_EQ(built.code, 0) << built.err.toStdString();
            const Ran size = RunProgram(AVR_SIZE, {elf});
            const QRegularExpressionMatch m =
                QRegularExpression("\\n\\s*(\\d+)\\s+(\\d+)").match(QString::fromLatin1(size.out));
            ASSERT_TRUE(m.hasMatch()) << size.out.toStdString();
            const long bytes = m.captured(1).toLong() + m.captured(2).toLong();
            const long expected = lto ? published.programLto : published.program;
            std::printf("Nazli %d px%s: %ld bytes\n", published.px, lto ? " with -flto" : "", bytes);
            EXPECT_LE(bytes, expected * 105 / 100) << published.px << " px" << (lto ? " -flto" : "");
            EXPECT_GE(bytes, expected * 95 / 100) << published.px << " px" << (lto ? " -flto" : "");
        }
    }
}

} // namespace

// Lines drawn at the ends of a 16-bit int (-32,768, 32,767 and near them) on the chip, where
// int is 16 bits: every pixel given stands by the line, none wrapped round to the other end
// (tests/glyfora/firmware/extreme_positions.c; the computer's build runs it under
// UndefinedBehaviorSanitizer).
TEST(FirmwareChip, ExtremePositionsStayByTheLine) {
    if (!Found(AVR_GCC) || !Found(SIMAVR))
        GTEST_SKIP()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    ASSERT_EQ(RunProgram(WRITE_SAMPLE_HEADER, {dir.filePath("font.h"), "glyph"}).code, 0);
    const Ran built =
        RunProgram(AVR_GCC, {"-mmcu=atmega328p", "-DF_CPU=16000000UL", "-Os", "-std=c99", "-Wall", "-Wextra",
                             "-Werror", "-I", dir.path(), QString(FIRMWARE_TEST_DIR) + "/extreme_positions.c",
                             "-o", dir.filePath("extreme.elf")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("extreme.elf")});
    ASSERT_EQ(chip.code, 0) << chip.err.toStdString();
    QString printed = QString::fromLatin1(chip.out + chip.err);
    printed.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    EXPECT_TRUE(QRegularExpression("ok [1-9]\\d* pixels").match(printed).hasMatch()) << printed.toStdString();
}
