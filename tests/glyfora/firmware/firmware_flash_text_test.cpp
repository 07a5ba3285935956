// Text kept in program memory on an Uno: the example sketch, which draws its lines with F("...")
// and the _P routines, builds against the Arduino AVR core without a warning, -Wshadow included,
// and its strings take no RAM: the same sketch with the lines as ordinary strings needs exactly
// their bytes more.

#include "chip_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using chip_run::Found;
using chip_run::Ran;
using chip_run::RunProgram;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The RAM the program's variables take: data and bss, as avr-size prints them.
long RamOf(const QString& elf) {
    const Ran ran = RunProgram(AVR_SIZE, {elf});
    const QRegularExpressionMatch m =
        QRegularExpression("\\n\\s*\\d+\\s+(\\d+)\\s+(\\d+)").match(QString::fromLatin1(ran.out));
    return m.hasMatch() ? m.captured(1).toLong() + m.captured(2).toLong() : -1;
}

// A sketch folder: the example's sketch (text as given), a first file that makes -Wshadow an error for
// everything after Arduino.h, and the synthetic font's header.
QString WriteSketch(const QTemporaryDir& dir, const QString& name, const QByteArray& sketch) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    EXPECT_TRUE(WriteAll(folder + "/" + name + ".ino", sketch));
    EXPECT_TRUE(WriteAll(folder + "/a_warnings.ino", "#pragma GCC diagnostic error \"-Wshadow\"\n"));
    EXPECT_EQ(RunProgram(WRITE_SAMPLE_HEADER, {folder + "/font.h", "glyph"}).code, 0);
    return folder;
}

TEST(FlashText, ExampleSketchKeepsItsStringsOutOfRam) {
    if (!Found(AVR_GCC) || !Found(AVR_SIZE) || !QFile::exists(ARDUINO_CORE_ARCHIVE))
        GTEST_SKIP() << "the Arduino AVR core or avr-gcc is not installed (scripts/setup.sh installs "
                        "arduino-core-avr, gcc-avr, avr-libc)";
    const QByteArray flash = ReadAll(QString(EXAMPLES_DIR) + "/flash_text/flash_text.ino");
    ASSERT_TRUE(flash.contains("glyph_draw_utf8_P(F(\""));
    // The same sketch with its lines as ordinary strings: glyph_draw_utf8(("...")...).
    QByteArray ram = flash;
    ram.replace("_P(F(", "((");
    long textBytes = 0;
    const QRegularExpression literal("_P\\(F\\(\"([^\"]*)\"\\)");
    for (auto it = literal.globalMatch(QString::fromUtf8(flash)); it.hasNext();)
        textBytes += it.next().captured(1).toUtf8().size() + 1;
    ASSERT_GT(textBytes, 40);

    QTemporaryDir dir;
    long bytes[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const QString folder = WriteSketch(dir, i == 0 ? "in_flash" : "in_ram", i == 0 ? flash : ram);
        const QString elf = dir.filePath(QString::number(i) + ".elf");
        const Ran built = RunProgram(BUILD_SKETCH, {ARDUINO_CORE_ARCHIVE, ARDUINO_AVR_DIR, folder, elf});
        ASSERT_EQ(built.code, 0) << built.out.toStdString() << built.err.toStdString();
        EXPECT_EQ(built.out + built.err, QByteArray()) << "a warning";
        bytes[i] = RamOf(elf);
        ASSERT_GT(bytes[i], 0);
    }
    EXPECT_EQ(bytes[1] - bytes[0], textBytes);
    std::printf("example sketch: %ld bytes of RAM with the text in flash, %ld with it in RAM\n", bytes[0],
                bytes[1]);
}

} // namespace
