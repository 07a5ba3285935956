// The command line read in-process, against a fixed list of families.

#include "export/export_options.h"

#include "text/persian_letters.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

const QStringList kFamilies = {"DejaVu Sans", "DejaVu Serif", "Homa", "Nazli", "Titr"};

ExportOptions Parsed(QStringList arguments) {
    arguments.prepend("glyfora-export");
    const ParseResult result = ParseExportArguments(arguments, kFamilies);
    if (const auto* error = std::get_if<UsageError>(&result)) {
        ADD_FAILURE() << arguments.join(' ').toStdString() << ": " << error->message.toStdString();
        return {};
    }
    return std::get<ParsedArguments>(result).options;
}

TEST(ExportOptions, DefaultsFollowTheWindow) {
    const ExportOptions o = Parsed({"--font", "nAZLI"});
    EXPECT_EQ(o.font, (FontSpec{"Nazli", 16, false, false, false, false, kBlack}));
    EXPECT_EQ(o.letters, PersianLetters);
    EXPECT_EQ(o.top, "\xC2");
    EXPECT_EQ(o.bottom, "\xE3");
    EXPECT_EQ(o.format, ExportFormat::Basic);
    EXPECT_EQ(o.encoding, TextEncoding::Windows1256);
    EXPECT_TRUE(o.outputPath.isEmpty());
    EXPECT_TRUE(o.sheetPath.isEmpty());
}

TEST(ExportOptions, CalibrationDefaultsToSizeDiv16AndReachesSizeDiv8) {
    const struct {
        QStringList arguments;
        int calibration;
    } cases[] = {
        {{"--size", "8"}, 0},
        {{"--size", "15"}, 0},
        {{"--size", "16"}, 1},
        {{"--size", "48"}, 3},
        {{"--size", "48", "--cal", "6"}, 6},
        {{"--size", "16", "--cal", "2"}, 2},
        {{"--size", "7", "--cal", "0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(Parsed(QStringList{"--font", "Homa"} + c.arguments).calibration, c.calibration);
    }
}

TEST(ExportOptions, TextsBecomeWindows1256) {
    const struct {
        QStringList arguments;
        std::string letters, top, bottom;
    } cases[] = {
        // Persian yeh, as Persian keyboards type it, is the code page's yeh.
        {{"--letters", "\u06CC\u0647"}, "\xED\xE5", "\xC2", "\xE3"},
        // Arabic yeh is the same byte: it comes once, as every repeat.
        {{"--letters", "\u064A\u06CCAA5"},
         "\xED"
         "A5",
         "\xC2",
         "\xE3"},
        {{"--top", "\u0627", "--bottom", "\u06AF\u06CC"}, std::string(PersianLetters), "\xC7", "\x90\xED"},
        {{"--bottom", ""}, std::string(PersianLetters), "\xC2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ExportOptions o = Parsed(QStringList{"--font", "Nazli"} + c.arguments);
        EXPECT_EQ(o.letters, c.letters);
        EXPECT_EQ(o.top, c.top);
        EXPECT_EQ(o.bottom, c.bottom);
    }
}

TEST(ExportOptions, StyleFormatAndFiles) {
    const ExportOptions o = Parsed({"--font", "Titr", "--bold", "--underline", "--strikeout", "--format", "c",
                                    "-o", "glyphs.c", "--sheet", "glyphs.png"});
    EXPECT_TRUE(o.font.bold && o.font.underline && o.font.strikeOut);
    EXPECT_FALSE(o.font.italic);
    EXPECT_EQ(o.format, ExportFormat::C);
    EXPECT_EQ(o.encoding, TextEncoding::Utf8);
    EXPECT_EQ(o.outputPath, "glyphs.c");
    EXPECT_EQ(o.sheetPath, "glyphs.png");
    EXPECT_TRUE(Parsed({"--font", "Titr", "-o", "-"}).outputPath.isEmpty());
    EXPECT_EQ(Parsed({"--font", "Titr", "--encoding", "UTF-8"}).encoding, TextEncoding::Utf8);
}

TEST(ExportOptions, CommandsNeedNoFont) {
    const std::pair<const char*, ExportCommand> cases[] = {{"--help", ExportCommand::Help},
                                                           {"-h", ExportCommand::Help},
                                                           {"--version", ExportCommand::Version},
                                                           {"--list-fonts", ExportCommand::ListFonts}};
    for (auto [argument, command] : cases) {
        const ParseResult r = ParseExportArguments({"glyfora-export", argument}, kFamilies);
        ASSERT_TRUE(std::holds_alternative<ParsedArguments>(r)) << argument;
        EXPECT_EQ(std::get<ParsedArguments>(r).command, command) << argument;
    }
}

// The manual page documents every option the program reads, by each of its names.
TEST(ExportOptions, ManualPageNamesEveryOptionOfTheTable) {
    QFile page(GLYFORA_EXPORT_MAN_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << GLYFORA_EXPORT_MAN_PAGE;
    // The page's text with roff's escaped hyphens and font changes undone.
    QString text = QString::fromUtf8(page.readAll());
    text.replace("\\-", "-").remove(QRegularExpression("\\\\f[BIRP]")).remove("\\&");
    const QStringList names = ExportOptionNames();
    ASSERT_GE(names.size(), 19);
    for (const QString& name : names) {
        const QRegularExpression named("(^|[^[:alnum:]_-])" + QRegularExpression::escape(name) +
                                       "($|[^[:alnum:]_-])");
        EXPECT_TRUE(text.contains(named)) << name.toStdString();
    }
}

TEST(ClosestFamilies, NamesThatHoldTheNameComeFirstThenTheNearest) {
    EXPECT_EQ(ClosestFamilies("Nazly", kFamilies, 2), (QStringList{"Nazli", "Homa"}));
    EXPECT_EQ(ClosestFamilies("dejavu", kFamilies, 3), (QStringList{"DejaVu Sans", "DejaVu Serif", "Homa"}));
    EXPECT_EQ(ClosestFamilies("Tit", kFamilies, 1), (QStringList{"Titr"}));
    EXPECT_TRUE(ClosestFamilies("x", {}, 3).isEmpty());
}

} // namespace
} // namespace glyfora
