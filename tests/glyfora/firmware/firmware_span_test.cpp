// On the chip: everyday lines drawn through the span routine into a one-bit frame buffer on an
// ATmega328P in simavr give the frames that plot gives, and those the same program draws on this
// computer; the cycles a code point are held.

#include "chip_run.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using chip_run::Found;
using chip_run::Ran;
using chip_run::RunProgram;

// The "line N A B" lines a run printed (code points, the frame's checksum through plot and
// through spans), and the cycles a code point each way where the chip printed them.
struct SpanRun {
    QStringList lines;
    int plotCycles = 0;
    int spanCycles = 0;
};

SpanRun ReadRun(const QByteArray& printed) {
    QString text = QString::fromLatin1(printed);
    text.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    SpanRun run;
    const QRegularExpression line("^line (\\d+ \\d+ \\d+)"), total("plot (\\d+) spans (\\d+)");
    for (const QString& l : text.split('\n')) {
        if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
            run.lines << m.captured(1);
        if (const QRegularExpressionMatch m = total.match(l); m.hasMatch()) {
            run.plotCycles = m.captured(1).toInt();
            run.spanCycles = m.captured(2).toInt();
        }
    }
    return run;
}

// The span program for the face's default set at that size, on the host and on the chip: the
// chip's cycles a code point through plot and through spans.
std::pair<int, int> SpansOnChipAndHost(const char* family, int px) {
    if (!Found(AVR_GCC) || !Found(SIMAVR)) {
        ADD_FAILURE()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
        return {};
    }
    QTemporaryDir dir;
    const Ran written =
        RunProgram(WRITE_FONT_HEADER, {family, QString::number(px), dir.filePath("font.h"), "glyph"});
    if (written.code != 0 || written.err.contains("missing")) {
        ADD_FAILURE() << family << " is not installed (scripts/setup.sh installs its package)";
        return {};
    }
    const QString program = QString(FIRMWARE_TEST_DIR) + "/span_cycles.c";
    const QString include = "-DFONT_HEADER=\"" + dir.filePath("font.h") + "\"";
    Ran built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", include,
                                      program, "-o", dir.filePath("host")});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    built = RunProgram(AVR_GCC, {"-mmcu=atmega328p", "-DF_CPU=16000000UL", "-Os", "-std=c99", "-Wall",
                                 "-Wextra", "-Werror", include, program, "-o", dir.filePath("chip.elf")});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    const Ran host = RunProgram(dir.filePath("host"), {});
    const Ran chip = RunProgram(SIMAVR, {"-m", "atmega328p", "-f", "16000000", dir.filePath("chip.elf")});
    EXPECT_EQ(host.code, 0);
    EXPECT_EQ(chip.code, 0) << chip.err.toStdString();
    const SpanRun onHost = ReadRun(host.out), onChip = ReadRun(chip.out + chip.err);
    EXPECT_EQ(onHost.lines.size(), 8);
    EXPECT_EQ(onChip.lines, onHost.lines);
    for (const QString& line : onHost.lines) {
        const QStringList f = line.split(' ');
        EXPECT_EQ(f[1], f[2]) << "spans and plot drew different frames: " << line.toStdString();
    }
    std::printf("%s %d px on the chip, cycles a code point: plot %d, spans %d\n", family, px,
                onChip.plotCycles, onChip.spanCycles);
    return {onChip.plotCycles, onChip.spanCycles};
}

TEST(FirmwareSpans, OneBitNazliThroughSpansOnTheChip) {
    const auto [plot, spans] = SpansOnChipAndHost("Nazli", 16);
    EXPECT_GT(spans, 0);
    EXPECT_LE(spans, 4000);
}

TEST(FirmwareSpans, OneBitDejaVuSansThroughSpansOnTheChip) {
    const auto [plot, spans] = SpansOnChipAndHost("DejaVu Sans", 16);
    EXPECT_GT(spans, 0);
    EXPECT_LE(spans, 5000); // larger glyphs, more pixels a code point
}

} // namespace
