// On the chip: everyday lines drawn through the span routine into a one-bit frame buffer on an
// ATmega328P in simavr give the frames that plot gives, and those the same program draws on this
// computer; lines of an antialiased font blended into an RGB565 frame buffer on an AVR give the
// host's frames too. The cycles a code point are held.

#include "chip_run.h"

#include <QFileInfo>
#include <QImage>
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

// The program built against the font header for the host and for the chip (mcu) and run on both,
// the chip in simavr: what each printed. A build or a run that fails is a failure of the test.
struct Printed {
    QByteArray host, chip;
};
Printed RunOnHostAndChip(const QString& program, const QString& header, const QString& mcu) {
    const QString include = "-DFONT_HEADER=\"" + header + "\"";
    const QString dir = QFileInfo(header).absolutePath();
    Ran built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", include,
                                      program, "-o", dir + "/host"});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    built = RunProgram(AVR_GCC, {"-mmcu=" + mcu, "-DF_CPU=16000000UL", "-Os", "-std=c99", "-Wall", "-Wextra",
                                 "-Werror", include, program, "-o", dir + "/chip.elf"});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    const Ran host = RunProgram(dir + "/host", {});
    const Ran chip = RunProgram(SIMAVR, {"-m", mcu, "-f", "16000000", dir + "/chip.elf"});
    EXPECT_EQ(host.code, 0);
    EXPECT_EQ(chip.code, 0) << chip.err.toStdString();
    return {host.out, chip.out + chip.err};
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
    const Printed printed =
        RunOnHostAndChip(QString(FIRMWARE_TEST_DIR) + "/span_cycles.c", dir.filePath("font.h"), "atmega328p");
    const SpanRun onHost = ReadRun(printed.host), onChip = ReadRun(printed.chip);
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

// Everyday lines of Nazli 16 px at 4 bits a pixel and 4 phases, blended into an RGB565 frame on
// an ATmega1284P (the AVR core of the 328P, with the 16 KB of RAM the frame needs) and on the host:
// the same frames; the cycles a code point and the stack.
TEST(FirmwareSpans, AntialiasedNazliBlendedOnTheChipAsOnTheHost) {
    if (!Found(AVR_GCC) || !Found(SIMAVR))
        GTEST_FAIL()
            << "avr-gcc or simavr is not installed (scripts/setup.sh installs gcc-avr, avr-libc, simavr)";
    QTemporaryDir dir;
    const Ran written =
        RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", dir.filePath("font.h"), "glyph", "4", "4"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    ASSERT_FALSE(written.err.contains("missing"))
        << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const Printed printed = RunOnHostAndChip(QString(FIRMWARE_TEST_DIR) + "/blend_cycles.c",
                                             dir.filePath("font.h"), "atmega1284p");
    if (HasFailure())
        return;
    QString chipText = QString::fromLatin1(printed.chip);
    chipText.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    QStringList hostLines, chipLines;
    const QRegularExpression line("^line (\\d+ \\d+)");
    for (const QString& l : QString::fromLatin1(printed.host).split('\n'))
        if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
            hostLines << m.captured(1);
    for (const QString& l : chipText.split('\n'))
        if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
            chipLines << m.captured(1);
    EXPECT_EQ(hostLines.size(), 8);
    EXPECT_EQ(chipLines, hostLines);
    const QRegularExpressionMatch figures =
        QRegularExpression("a code point: (\\d+) stack (\\d+)").match(chipText);
    ASSERT_TRUE(figures.hasMatch()) << chipText.toStdString();
    std::printf(
        "Nazli 16 px, 4 bits, 4 phases, blended into RGB565 on the chip: %s cycles a code point, %s bytes "
        "of stack\n",
        figures.captured(1).toUtf8().constData(), figures.captured(2).toUtf8().constData());
    EXPECT_LE(figures.captured(1).toInt(), 20000);
    EXPECT_LE(figures.captured(2).toInt(), 450);
}

// The blending example, built as C and as C++ against an antialiased Nazli: its 240 x 135 frame
// holds the dark background, the lines' colours and the blends between them.
TEST(FirmwareSpans, BlendingExampleWritesItsFrame) {
    QTemporaryDir dir;
    const Ran written =
        RunProgram(WRITE_FONT_HEADER, {"Nazli", "16", dir.filePath("font.h"), "glyph", "4", "4"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    const QString example = QString(EXAMPLES_DIR) + "/blend_rgb565.c";
    Ran built = RunProgram(HOST_GCC, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-pedantic", "-I",
                                      dir.path(), example, "-o", dir.filePath("blend")});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    built = RunProgram(HOST_GCC, {"-x", "c++", "-std=c++11", "-Wall", "-Wextra", "-Werror", "-I", dir.path(),
                                  example, "-o", dir.filePath("blend_cxx"), "-lstdc++"});
    ASSERT_EQ(built.code, 0) << built.err.toStdString();
    for (const char* program : {"blend", "blend_cxx"}) {
        const QString picture = dir.filePath(QString(program) + ".ppm");
        ASSERT_EQ(RunProgram(dir.filePath(program), {picture}).code, 0);
        const QImage frame(picture);
        ASSERT_EQ(frame.size(), QSize(240, 135));
        const QRgb background = frame.pixel(0, 0);
        EXPECT_EQ(background, qRgb(24, 28, 41)); // (24, 28, 40) in RGB565 and back
        int white = 0, blended = 0;              // on the first line's rows, drawn in white
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb c = frame.pixel(x, y);
                const bool nearlyWhite = qRed(c) >= 200 && qGreen(c) >= 200 && qBlue(c) >= 200;
                white += nearlyWhite;
                blended += c != background && !nearlyWhite;
            }
        EXPECT_GT(white, 20) << program;
        EXPECT_GT(blended, 50) << program;
    }
}

} // namespace
