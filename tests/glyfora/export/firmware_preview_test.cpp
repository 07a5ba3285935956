// The firmware font as the glyfora window previews it: the header's own routines compiled into
// the program, running on the tables read back from the header, against the same header
// compiled by the system's C compiler; the header's bytes against glyfora-export's.

#include "c_program.h"

#include "export/export_options.h"
#include "export/firmware_header.h"
#include "export/firmware_preview.h"

#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

// Holds the preview of a firmware font against outside measures: the header compiled by the
// system's C compiler, the bytes glyfora-export writes, the engine's own drawing and the figures
// in the README. Made takes command line arguments through the same parser as the program and
// builds the preview from them. CompiledDrawing and RuntimeDrawing then draw these lines as text
// pictures that must agree byte for byte. The last line has characters the font lacks, so the
// hollow box is compared too. The settings tests at the end use invented lists of families and
// need no installed font.
const char* const kLines[] = {
    "سلام دنیا",
    "کتاب‌های فارسی را می‌خوانم.",
    "لطفاً ساعت 10:30 بیایید!",
    "«لاله» و «بلال» در باغ (۱۴۰۳)",
    "نسخهٔ Qt 6 آماده است",
    "بی‌نام ☃ و Ω",
};

// A failure is recorded but does not end the calling test, which gets an empty preview instead.
// Callers therefore check font.font, or the bytes of the header, before relying on the rest.
FirmwareFontPreview Made(const QStringList& arguments) {
    const ParseResult parsed =
        ParseExportArguments(QStringList{"glyfora-export"} + arguments, QFontDatabase::families());
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    auto made = MakeFirmwareFontPreview(std::get<ParsedArguments>(parsed).options);
    if (const auto* error = std::get_if<QString>(&made)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    // made is deliberately not const: from a const variant this would copy the whole preview
    // instead of moving it.
    return std::move(std::get<FirmwareFontPreview>(made));
}

// The name must match exactly, including its case. A family that the font database lists with a
// foundry in brackets does not count.
bool Installed(const char* family) {
    return QFontDatabase::families().contains(QString::fromUtf8(family));
}

// The pictures the header's routines draw for each line, compiled by the system's C compiler.
QByteArray CompiledDrawing(const FirmwareFontPreview& font, const QTemporaryDir& dir) {
    QFile file(dir.filePath("font.h"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray::fromStdString(font.header));
    // Closed before the compiler starts, so that the whole header is on disk when it is read.
    file.close();
    const QString program = dir.filePath("draw_lines");
    // The header lies in dir, which -I adds to the include path. With -Wall and -Werror a mere
    // warning in the header makes the compiler refuse it, so no program comes out and the drawing
    // cannot match.
    RunToEnd(CCompiler(),
             {"-std=c99", "-O1", "-Wall", "-Werror", "-I", dir.path(), DRAW_LINES_SOURCE, "-o", program});
    // The program reads one line of text per newline, so an entry of kLines must not contain one.
    QByteArray input;
    for (const char* line : kLines)
        input += QByteArray(line) + '\n';
    return RunToEnd(program, {}, input);
}

// The same pictures drawn by the routines built into this program.
QByteArray RuntimeDrawing(const FirmwareFontPreview& font) {
    QByteArray out;
    for (const char* line : kLines) {
        // as draw_lines.c draws them: the line's box 24 columns from the left
        const int margin = 24, width = font.font->textWidth(line), height = font.font->lineHeight();
        // The margin on both sides catches ink that reaches outside the line's box, so that it is
        // compared as well. For a text 60 columns wide the picture has 60 + 2 * 24 = 108 columns,
        // and drawing starts at column 84, the right end of the box, because the text runs from
        // right to left.
        DisplayPicture picture(width + 2 * margin, height);
        font.font->drawUtf8(line, margin + width, 0, [&](int x, int y) { picture.set(x, y); });
        // Each picture begins with its width and height, for example "108 16", followed by one row
        // of # and . per pixel row. Any change of this layout must be made in draw_lines.c too,
        // since the two outputs are compared as they are.
        out += QByteArray::number(picture.width) + ' ' + QByteArray::number(height) + '\n';
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                out += picture.ink(x, y) ? '#' : '.';
            out += '\n';
        }
    }
    return out;
}

// The parameter is the value for --pack; the empty string leaves the option out and so tests the
// default packing.
class PreviewRoutines : public testing::TestWithParam<const char*> {};

TEST_P(PreviewRoutines, DrawTheLinesAsTheCompiledHeaderDoes) {
    if (!Installed("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    QStringList arguments{"--font", "Nazli", "--px", "16", "--letters", "Qt"};
    if (*GetParam() != '\0')
        arguments << "--pack" << GetParam();
    const FirmwareFontPreview font = Made(arguments);
    ASSERT_TRUE(font.font);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray compiled = CompiledDrawing(font, dir);
    ASSERT_FALSE(compiled.isEmpty());
    // Compared as std::string because GoogleTest then shows a difference line by line, which makes
    // a wrong pixel row easy to find.
    EXPECT_EQ(RuntimeDrawing(font).toStdString(), compiled.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Packings, PreviewRoutines,
                         testing::Values("", "rows-lsb", "rows-msb", "pages-lsb", "pages-msb"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and no empty one, so "" becomes "dense" and "rows-lsb"
                             // becomes "rows_lsb".
                             std::string name = *info.param ? info.param : "dense";
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(FirmwarePreview, FiguresAreTheHeaderWritersOwn) {
    if (!Installed("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const FirmwareFontPreview font = Made({"--font", "Nazli", "--px", "16"});
    ASSERT_TRUE(font.font);
    EXPECT_EQ(font.figures.tableBytes, FirmwareDataBytes(font.model));
    // The estimate leaves out the tables that serve only the box routine and adds a fixed amount
    // for the rest of the program. With 5000 bytes of tables, 200 of them for the box, it is 4800
    // plus kAvrProgramBesideTables.
    EXPECT_EQ(font.figures.avrProgram,
              font.figures.tableBytes - font.figures.boxTableBytes + kAvrProgramBesideTables);
    EXPECT_EQ(font.figures.glyphs, int(font.model.glyphs.size()) + 1); // and the hollow box
    EXPECT_EQ(font.figures.lineHeight, font.model.lineHeight());
    EXPECT_GT(font.figures.widestGlyph, 8);
    EXPECT_EQ(font.header.substr(0, font.header.find('\n'))
                  .find(std::to_string(font.figures.tableBytes) + " bytes"),
              font.header.find(std::to_string(font.figures.tableBytes) + " bytes"));
}

// The estimate of a whole AVR program is what the README's table of footprints tells, which the
// build of that program holds.
TEST(FirmwarePreview, AvrProgramAsTheReadmeTellsIt) {
    if (!Installed("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    QFile readme(README_FILE);
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // Matches a row with a pixel size and three byte counts. The first count is the tables and the
    // second the program; the third must be present but is not compared.
    const QRegularExpression row(
        "^\\| (\\d+) px \\| ([\\d,]+) bytes \\| ([\\d,]+) bytes \\| ([\\d,]+) bytes \\|$");
    bool inTable = false;
    int rows = 0;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        // Switched on by the heading of the Nazli table and kept on while lines begin with a bar,
        // so the first line after the table ends it. Rows of other tables are passed over even if
        // they have the same shape.
        inTable = line.startsWith("| Nazli | tables | program") || (inTable && line.startsWith('|'));
        const QRegularExpressionMatch m = row.match(line);
        if (!inTable || !m.hasMatch())
            continue;
        // The README groups digits with commas, which toLong would not accept here: "5,312" has to
        // become 5312 first.
        const long tables = m.captured(2).remove(',').toLong(), program = m.captured(3).remove(',').toLong();
        const FirmwareFontPreview font = Made({"--font", "Nazli", "--px", m.captured(1)});
        ASSERT_TRUE(font.font) << line.toStdString();
        EXPECT_EQ(long(font.figures.tableBytes), tables) << line.toStdString();
        // The tables must agree to the byte, but the program may differ by up to 8 bytes, since
        // its size is an estimate built on one fixed amount for all pixel sizes.
        EXPECT_NEAR(double(font.figures.avrProgram), double(program), 8.0) << line.toStdString();
        ++rows;
    }
    // Without this the test would pass having compared nothing if the table's heading or layout
    // changed. A row added to the README needs this number raised.
    EXPECT_EQ(rows, 3);
}

TEST(FirmwarePreview, HeaderIsTheBytesTheCommandLineWrites) {
    if (!Installed("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    // Sets a size, a prefix, extra letters and the Arabic yeh together, so that an option lost on
    // the way to the preview shows as a difference in the header.
    const QStringList arguments{"--font", "Nazli",     "--px", "12",    "--prefix",
                                "small",  "--letters", "Qt€",  "--yeh", "arabic"};
    const FirmwareFontPreview font = Made(arguments);
    const QByteArray written = RunToEnd(GLYFORA_EXPORT_PROGRAM, arguments + QStringList{"-o", "-"});
    ASSERT_FALSE(written.isEmpty());
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing two whole headers.
    EXPECT_TRUE(QByteArray::fromStdString(font.header) == written);
}

TEST(FirmwarePreview, DisplayAgainstTheEngineAndTheMissingCharacters) {
    if (!Installed("Nazli"))
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const FirmwareFontPreview font = Made({"--font", "Nazli", "--px", "16"});
    ASSERT_TRUE(font.font);
    const QString text = QStringLiteral("سلام دنیا\nساعت ۱۰:۳۰");
    const DisplayPicture display = DrawOnDisplay(font, text, 128, 64);
    const DisplayPicture engine = EngineOnDisplay(font, text, 128, 64);
    // The share of ink the two pictures have in common, where 1.0 means the same pixels. The
    // header's routines and the engine need not agree on every pixel, so only a clear overlap is
    // asked for.
    EXPECT_GT(InkIoU(display, engine), 0.6);
    // The second line stands one line height below the first, its right end at the right edge.
    int lowest = -1, rightmost = -1;
    // Finds the lowest row and the rightmost column with ink; both stay -1 on an empty display,
    // which then fails the checks below.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (display.ink(x, y)) {
                lowest = std::max(lowest, y);
                rightmost = std::max(rightmost, x);
            }
    // With a line height of 20 the lowest ink must lie in rows 20 to 39: the second line was
    // drawn, and there is no third.
    EXPECT_GE(lowest, font.figures.lineHeight);
    EXPECT_LT(lowest, 2 * font.figures.lineHeight);
    // Some ink must fall in the last four columns, 124 to 127, as right-aligned text should.
    EXPECT_GE(rightmost, 124);
    EXPECT_EQ(InkIoU(display, display), 1.0);
    // A line wider than the display is broken into two, as the box routine breaks it.
    const QString wide = QStringLiteral("سلام، ساعت ۱۰:۳۰ لطفاً بیایید");
    const DisplayPicture wrapped = DrawOnDisplay(font, wide, 128, 64);
    int lowestWrapped = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (wrapped.ink(x, y))
                lowestWrapped = std::max(lowestWrapped, y);
    // Ink below the first line height proves the break, since this text contains no newline of its
    // own.
    EXPECT_GE(lowestWrapped, font.figures.lineHeight);
    EXPECT_GT(InkIoU(wrapped, EngineOnDisplay(font, wide, 128, 64)), 0.6);
    // Two pictures without ink count as equal, although there is no ink to divide by.
    EXPECT_EQ(InkIoU(DisplayPicture(4, 4), DisplayPicture(4, 4)), 1.0);

    struct Case {
        QString text;
        std::u32string missing;
    } cases[] = {
        {QStringLiteral("سلام"), U""},
        {QStringLiteral("كتاب علي"), U""}, // Arabic kaf and yeh drawn as keheh and Persian yeh
        {QStringLiteral("Qt ☃ و Ω ☃"), U"Qt☃Ω"},
        {QStringLiteral("a\nb"), U"ab"},
    };
    // Each missing character is reported once, in the order in which it first appears, so the
    // second snowman adds nothing. Spaces and newlines are not reported. Q and t are missing
    // because this font was made without --letters.
    for (const Case& c : cases)
        EXPECT_EQ(MissingCharacters(font, c.text), c.missing) << c.text.toStdString();
    // With nothing missing there is no sentence at all, rather than one with an empty list.
    EXPECT_EQ(MissingCharactersSentence(U""), QString());
    EXPECT_EQ(MissingCharactersSentence(U"Ω"),
              QStringLiteral("The font does not hold «Ω» (U+03A9): it is drawn as a hollow box."));
}

TEST(FirmwarePreview, ShellLineQuotesWhatTheShellWouldRead) {
    // Only words that need it are quoted. A single quote cannot stand inside single quotes, so
    // it's becomes 'it'\''s': the quotes are closed, an escaped quote is added and they are opened
    // again.
    EXPECT_EQ(
        ShellCommandLine({"glyfora-export", "--font", "Noto Sans Arabic", "--px", "16", "--letters", "it's",
                          "-o", "font.h"}),
        QStringLiteral("glyfora-export --font 'Noto Sans Arabic' --px 16 --letters 'it'\\''s' -o font.h"));
    // An empty argument must be written as '', or the shell would drop it and --prefix would have
    // no value. Letters outside ASCII are quoted as well.
    EXPECT_EQ(ShellCommandLine({"--letters", "Qtپ", "--prefix", ""}),
              QStringLiteral("--letters 'Qtپ' --prefix ''"));
}

} // namespace
} // namespace glyfora

namespace glyfora {
namespace {

// Reads a command line into settings and writes it back in one fixed form: family and size come
// first even if they were not given, --px=12 becomes two words, and a family takes the spelling of
// the list, so "dejavu sans" returns as "DejaVu Sans".
TEST(FirmwareFontSettings, CommandLineReadAndWrittenBack) {
    const QStringList families{"Nazli", "DejaVu Sans"};
    struct Case {
        QStringList given;
        QStringList written; // by FirmwareFontArguments
        QString output;
    } cases[] = {
        {{}, {"--font", "Nazli", "--px", "16"}, ""},
        {{"--font", "Nazli", "-o", "-"}, {"--font", "Nazli", "--px", "16"}, ""},
        {{"--font", "Nazli", "--latin-font", "DejaVu Sans", "--strings", "s.txt", "--keep-default-letters"},
         {"--font", "Nazli", "--px", "16", "--latin-font", "DejaVu Sans", "--strings", "s.txt",
          "--keep-default-letters"},
         ""},
        {{"--font", "dejavu sans", "--px=12", "--bold", "-o", "f.h"},
         {"--font", "DejaVu Sans", "--px", "12", "--bold"},
         "f.h"},
        {{"--font", "Nazli", "--px", "20", "--prefix", "n20", "--letters", "Qt", "--no-default-letters",
          "--yeh", "arabic", "--pack", "pages-lsb", "--strict"},
         {"--font", "Nazli", "--px", "20", "--prefix", "n20", "--letters", "Qt", "--no-default-letters",
          "--yeh", "arabic", "--pack", "pages-lsb", "--strict"},
         ""},
    };
    for (const Case& c : cases) {
        // The last argument is the family used when the command line names none, as in the first
        // case.
        auto settings = FirmwareFontSettingsFrom(c.given, families, "Nazli");
        ASSERT_TRUE(std::holds_alternative<FirmwareFontSettings>(settings))
            << c.given.join(' ').toStdString();
        const FirmwareFontSettings& s = std::get<FirmwareFontSettings>(settings);
        EXPECT_EQ(FirmwareFontArguments(s), c.written) << c.given.join(' ').toStdString();
        // The output file is kept apart and is not among the written arguments. "-o -" leaves it
        // empty, just as no -o does.
        EXPECT_EQ(s.output, c.output);
        // What was read must also pass the parser again, so that settings taken from a command
        // line can be used directly.
        EXPECT_TRUE(std::holds_alternative<ParsedArguments>(ParseFirmwareFontSettings(s, families)));
    }
}

TEST(FirmwareFontSettings, RefusedAsTheCommandLineRefusesThem) {
    const QStringList families{"Nazli"};
    for (const QStringList& given :
         {QStringList{"--px", "5"}, QStringList{"--prefix", "9lives"}, QStringList{"--font", "Nazl"},
          QStringList{"--pack", "diagonal"}, QStringList{"--letters"}}) {
        const auto settings = FirmwareFontSettingsFrom(given, families, "Nazli");
        // Builds the command line that the settings stand for by adding the family before and the
        // size after, each only if it is not given. For --prefix 9lives this is glyfora-export
        // --font Nazli --prefix 9lives --px 16. The order matters for --letters, which is given
        // without a value and is here followed by --px.
        const ParseResult direct = ParseExportArguments(
            QStringList{"glyfora-export"} +
                (given.contains("--font") ? QStringList{} : QStringList{"--font", "Nazli"}) + given +
                (given.contains("--px") ? QStringList{} : QStringList{"--px", "16"}),
            families);
        ASSERT_TRUE(std::holds_alternative<UsageError>(settings)) << given.join(' ').toStdString();
        ASSERT_TRUE(std::holds_alternative<UsageError>(direct));
        // The wording must be the same too, so the user reads one message for one mistake wherever
        // it is made.
        EXPECT_EQ(std::get<UsageError>(settings).message, std::get<UsageError>(direct).message);
    }
    // Here the fields are set directly, without a command line to read them from, so it is
    // ParseFirmwareFontSettings that has to refuse the bad prefix.
    FirmwareFontSettings s;
    s.family = "Nazli";
    s.prefix = "my prefix";
    const ParseResult parsed = ParseFirmwareFontSettings(s, families);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_TRUE(std::get<UsageError>(parsed).message.startsWith("--prefix must be a C identifier"));
}

} // namespace
} // namespace glyfora
