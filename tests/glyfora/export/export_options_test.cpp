// The command line read in-process, against a fixed list of families.

#include "export/argument_text.h"
#include "export/export_options.h"

#include "text/persian_letters.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

// A fixed list, so that matching names and suggesting the closest ones gives the same result
// whatever fonts the machine has.
const QStringList kFamilies = {"DejaVu Sans", "DejaVu Serif", "Homa", "Nazli", "Titr"};

// The parser expects the program's name first, as in argv, so it is put in front here. A refusal
// is recorded as a failure and default options go back, which lets the test run on to its other
// checks.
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
    // The family is found whatever its case and stored as the list spells it: "nAZLI" becomes
    // "Nazli".
    EXPECT_EQ(o.font, (FontSpec{"Nazli", 16, false, false, false, false, kBlack}));
    EXPECT_EQ(o.letters, PersianLetters);
    EXPECT_EQ(o.top, "\xC2");
    EXPECT_EQ(o.bottom, "\xE3");
    EXPECT_EQ(o.format, ExportFormat::Basic);
    EXPECT_EQ(o.encoding, TextEncoding::Windows1256);
    // An empty path stands for standard output, which "-o -" also gives.
    EXPECT_TRUE(o.outputPath.isEmpty());
    EXPECT_TRUE(o.sheetPath.isEmpty());
}

// Both limits use whole-number division. The default is 15 / 16 = 0, 16 / 16 = 1 and 48 / 16 = 3;
// the highest value accepted is 16 / 8 = 2 and 48 / 8 = 6. At 7 points 7 / 8 = 0, so 0 is the one
// value left.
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
        // What the texts become in Windows-1256, each letter kept once, at its first place: both
        // yehs turn into 0xED and "AA" into one A. A case without --letters expects the whole
        // alphabet. An empty --bottom is accepted and stays empty.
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

// Choosing C also changes the default encoding, from Windows-1256 to UTF-8, although --encoding is
// not given here.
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
    // The name of the encoding is read without regard to case, and it can be set for the basic
    // format too.
    EXPECT_EQ(Parsed({"--font", "Titr", "--encoding", "UTF-8"}).encoding, TextEncoding::Utf8);
}

// These commands answer without drawing anything, so the parser must accept them before it asks
// for --font.
TEST(ExportOptions, CommandsNeedNoFont) {
    const std::pair<const char*, ExportCommand> cases[] = {{"--help", ExportCommand::Help},
                                                           {"-h", ExportCommand::Help},
                                                           {"--version", ExportCommand::Version},
                                                           {"--list-fonts", ExportCommand::ListFonts}};
    for (auto [argument, command] : cases) {
        const ParseResult r = ParseExportArguments({"glyfora-export", argument}, kFamilies);
        // Stops before std::get, which would throw if the result held a UsageError.
        ASSERT_TRUE(std::holds_alternative<ParsedArguments>(r)) << argument;
        EXPECT_EQ(std::get<ParsedArguments>(r).command, command) << argument;
    }
}

// The manual page documents every option the program reads, by each of its names.
// The message of a command line that cannot be run, or a failure when it runs.
QString Refusal(QStringList arguments) {
    arguments.prepend("glyfora-export");
    const ParseResult result = ParseExportArguments(arguments, kFamilies);
    if (const auto* error = std::get_if<UsageError>(&result))
        return error->message;
    ADD_FAILURE() << arguments.join(' ').toStdString() << " was taken";
    return {};
}

TEST(ExportOptions, PixelSizeMakesAFirmwareFont) {
    const ExportOptions o = Parsed({"--font", "Nazli", "--px", "12", "--prefix", "nazli12", "--yeh", "ARABIC",
                                    "--letters", "AbيΩ", "-o", "font.h"});
    EXPECT_EQ(o.pixelSize, 12);
    // Neither --format nor --forms was given: --px alone selects C and the exact forms.
    EXPECT_EQ(o.format, ExportFormat::C);
    EXPECT_EQ(o.forms, FormMethod::Exact);
    EXPECT_EQ(o.prefix, "nazli12");
    EXPECT_TRUE(o.arabicYeh);
    // --letters adds to the default characters here instead of replacing them; leaving those out
    // takes --no-default-letters.
    EXPECT_TRUE(o.defaultCharacters);
    // Any character the face may have, not only those Windows-1256 holds; each once.
    EXPECT_EQ(o.extraCharacters, U"AbيΩ");

    // The path is kept as typed, with its closing slash, and a dot in the folder's name is
    // allowed.
    EXPECT_EQ(
        Parsed({"--font", "Nazli", "--px", "16", "--arduino-library", "libraries/Nazli16.v2/"}).libraryPath,
        "libraries/Nazli16.v2/");

    // Naming the format and the forms that --px implies is no conflict. 64 is the largest size
    // accepted, and "glyph" is the prefix when none is given.
    const ExportOptions plain =
        Parsed({"--font", "Nazli", "--px", "64", "--format", "c", "--forms", "exact"});
    EXPECT_EQ(plain.pixelSize, 64);
    EXPECT_EQ(plain.prefix, "glyph");
    EXPECT_FALSE(plain.arabicYeh);
    // 0 means that --px was not given; accepted sizes start at 6, so the two cannot be confused.
    EXPECT_EQ(Parsed({"--font", "Nazli"}).pixelSize, 0);

    // Now the characters of --letters are all there is, still once each: "AA12" becomes "A12". 6
    // is the smallest size accepted.
    const ExportOptions only =
        Parsed({"--font", "Nazli", "--px", "6", "--letters", "AA12", "--no-default-letters"});
    EXPECT_FALSE(only.defaultCharacters);
    EXPECT_EQ(only.extraCharacters, U"A12");
}

TEST(ExportOptions, StringsScriptsAndTheSecondFace) {
    const ExportOptions o =
        Parsed({"--font", "Homa", "--px", "16", "--strings", "ui.txt", "--keep-default-letters",
                "--latin-font", "dejavu sans", "--script", "Urdu"});
    EXPECT_EQ(o.stringsPath, "ui.txt");
    EXPECT_TRUE(o.keepDefaultCharacters);
    // The second family is matched like the first, without regard to case and stored in the list's
    // spelling; the script's name may also be in any case.
    EXPECT_EQ(o.latinFamily, "DejaVu Sans");
    EXPECT_EQ(o.script, Script::Urdu);
    // Urdu keeps the Persian yeh; of the scripts tested here, only Arabic switches it.
    EXPECT_FALSE(o.arabicYeh);

    // Arabic text is written with Arabic yeh, unless --yeh says otherwise.
    EXPECT_TRUE(Parsed({"--font", "Nazli", "--px", "16", "--script", "arabic"}).arabicYeh);
    EXPECT_FALSE(
        Parsed({"--font", "Nazli", "--px", "16", "--script", "arabic", "--yeh", "persian"}).arabicYeh);
    EXPECT_EQ(Parsed({"--font", "Nazli", "--px", "16"}).script, Script::Persian);

    // --no-default-letters is accepted without --letters because the shaped strings give the font
    // something to draw. With no source of characters at all it is refused, as a case of the next
    // test shows.
    const ExportOptions file = Parsed({"--font", "Nazli", "--px", "16", "--latin-font-file", "latin.ttf",
                                       "--shaped-strings", "menu.txt", "--no-default-letters"});
    EXPECT_EQ(file.latinFontFile, "latin.ttf");
    EXPECT_FALSE(file.defaultCharacters);
    EXPECT_EQ(file.shapedStringsPath, "menu.txt");
    // The two kinds of strings file are separate options: giving one leaves the other's path
    // empty.
    EXPECT_TRUE(file.stringsPath.isEmpty());
}

// The refusals come in a few kinds: values out of range, options that contradict each other or
// would change nothing with --px, and firmware options given without --px. Being given is what
// counts, not the value: --bottom with an empty text is refused too.
TEST(ExportOptions, FirmwareOptionsRefusedWithTheirReason) {
    const struct {
        // Added after --font Nazli. In "--px -16" the second word is read as a value and refused
        // as a number, while in "--px -o" it is a known option, so --px is said to lack its value.
        QStringList arguments;
        // Any part of the message, not just its start, so that a case can name the words that give
        // the reason.
        const char* message;
    } cases[] = {
        {{"--px", "5"}, "--px must be a whole number of pixels from 6 to 64, not \"5\""},
        {{"--px", "65"}, "--px must be a whole number of pixels from 6 to 64"},
        {{"--px", "-16"}, "--px must be a whole number of pixels"},
        {{"--px", "16px"}, "--px must be a whole number of pixels"},
        {{"--px", ""}, "--px must be a whole number of pixels"},
        {{"--px", "16", "--size", "12"}, "--size and --px both set the size"},
        {{"--px", "16", "--format", "basic"}, "--px makes a firmware font, which is a C header"},
        {{"--px", "16", "--forms", "cut"}, "--forms cut cannot go with it"},
        {{"--px", "16", "--cal", "1"}, "--cal has no meaning with --forms exact"},
        // options that would change nothing in a firmware font
        {{"--px", "16", "--top", "\u0627"}, "--top has no meaning with --px"},
        {{"--px", "16", "--bottom", ""}, "--bottom has no meaning with --px"},
        {{"--px", "16", "--underline"}, "--underline has no meaning with --px"},
        {{"--px", "16", "--strikeout"}, "--strikeout has no meaning with --px"},
        {{"--px", "16", "--prefix", "9lives"}, "--prefix must be a C identifier"},
        {{"--px", "16", "--prefix", "nazli-16"}, "--prefix must be a C identifier"},
        {{"--px", "16", "--prefix", ""}, "--prefix must be a C identifier"},
        {{"--px", "16", "--prefix", "__x"}, "--prefix must be a C identifier"},
        {{"--px", "16", "--prefix", "نازلی"}, "--prefix must be a C identifier"},
        {{"--px", "16", "--yeh", "farsi"}, "--yeh must be persian or arabic, not \"farsi\""},
        {{"--px", "16", "--letters", ""}, "--letters is empty"},
        {{"--px", "16", "--letters", "a\tb"}, "is a control character"},
        {{"--px", "16", "--no-default-letters"}, "--no-default-letters leaves nothing to draw"},
        {{"--prefix", "nazli16"}, "--prefix is for the firmware font: add --px N"},
        {{"--arduino-library", "Nazli16"}, "--arduino-library is for the firmware font"},
        {{"--px", "16", "--arduino-library", "Nazli16", "-o", "f.h"}, "leave out -o"},
        {{"--px", "16", "--arduino-library", "Nazli16", "--sheet", "s.png"}, "not of a library folder"},
        {{"--px", "16", "--arduino-library", "lib/Nazli 16"}, "the folder's name names the library"},
        {{"--px", "16", "--arduino-library", "_x"}, "the folder's name names the library"},
        {{"--px", "16", "--arduino-library", "/"}, "the folder's name names the library"},
        {{"--px", "-o", "font.h"}, "--px needs a value (PIXELS) before -o"},
        {{"--px", "16", "--yeh", "--prefix", "p"}, "--yeh needs a value (persian|arabic) before --prefix"},
        {{"--yeh", "arabic"}, "--yeh is for the firmware font"},
        {{"--letters", "ab", "--no-default-letters"}, "--no-default-letters is for the firmware font"},
        {{"--strings", "ui.txt"}, "--strings is for the firmware font"},
        {{"--px", "16", "--strings", ""}, "--strings needs the name of a UTF-8 file"},
        {{"--px", "16", "--keep-default-letters"}, "--keep-default-letters is for --strings FILE"},
        {{"--px", "16", "--strings", "-", "--shaped-strings", "-"}, "cannot both read standard input"},
        {{"--shaped-strings", "menu.txt"}, "--shaped-strings is for the firmware font"},
        {{"--px", "16", "--strings", "a", "--keep-default-letters", "--no-default-letters"},
         "say the opposite"},
        {{"--px", "16", "--script", "farsi"}, "--script must be persian, arabic or urdu, not \"farsi\""},
        {{"--script", "arabic"}, "--script is for the firmware font"},
        {{"--px", "16", "--latin-font", "Dejavu Sanz"},
         "--latin-font: unknown font family \"Dejavu Sanz\"; the "
         "closest installed: DejaVu Sans"},
        {{"--px", "16", "--latin-font", "Homa", "--latin-font-file", "x.ttf"}, "give one of them"},
        {{"--px", "16", "--latin-font-file", ""}, "--latin-font-file needs the name of a TrueType"},
        {{"--latin-font", "Homa"}, "--latin-font is for the firmware font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The text after << is evaluated only when the check fails, so the second parse does not
        // happen in a passing run.
        EXPECT_TRUE(
            Refusal(QStringList{"--font", "Nazli"} + c.arguments).contains(QString::fromUtf8(c.message)))
            << Refusal(QStringList{"--font", "Nazli"} + c.arguments).toStdString();
    }
}

// A byte that is not part of valid UTF-8 (kept by ArgumentText as the shell gave it) is named by
// its offset in the argument, never taken as U+FFFD.
TEST(ExportOptions, TextThatIsNotUtf8IsRefusedAtItsByte) {
    const struct {
        QStringList arguments;
        // The value of the last option in arguments. Literals are split where the next character
        // is a hex digit, since "\xffc" would be read as one escape.
        QByteArray text;
        // Offsets count bytes, not characters: D8 B3 is one letter, so the lone D8 after it is at
        // offset 2. A broken sequence is named by its first byte: E2 82 needs a third byte, finds
        // "a", and is reported at E2. C0 AF is an overlong form and ED A0 80 a surrogate, which
        // UTF-8 forbids though their bytes look complete.
        const char* message;
    } cases[] = {
        {{"--letters"},
         "ab\xff"
         "c",
         "--letters: the byte 0xFF at byte offset 2 is not valid UTF-8"},
        {{"--px", "16", "--letters"}, "\xd8\xb3\xd8", "--letters: the byte 0xD8 at byte offset 2"},
        {{"--px", "16", "--letters"},
         "\xd8\xb3\xe2\x82"
         "a",
         "--letters: the byte 0xE2 at byte offset 2"},
        {{"--top"}, "\xc0\xaf", "--top: the byte 0xC0 at byte offset 0"},
        {{"--bottom"}, "\xd9\x85\xed\xa0\x80", "--bottom: the byte 0xED at byte offset 2"},
    };
    for (const auto& c : cases) {
        // + binds tighter than <<, so the text is appended to the joined list, right after its
        // option. It passes through ArgumentText because QString::fromUtf8 would replace the bad
        // bytes with U+FFFD.
        const QStringList arguments = QStringList{"--font", "Nazli"} + c.arguments << ArgumentText(c.text);
        // Shown in hex, because these bytes are not valid text for a test report.
        SCOPED_TRACE(c.text.toHex(' ').toStdString());
        EXPECT_TRUE(Refusal(arguments).contains(QString::fromUtf8(c.message)))
            << Refusal(arguments).toStdString();
    }
}

// An argument's bytes come back as they were given, a byte order mark and bytes that are not
// UTF-8 among them.
TEST(ExportOptions, ArgumentTextKeepsEveryByte) {
    // The second sample puts the bytes of a byte order mark between a broken lead byte and a stray
    // continuation byte; the third has a sequence cut short by a letter and ends in a byte that
    // UTF-8 never uses.
    for (const QByteArray& bytes : {QByteArray("\xef\xbb\xbf"
                                               "abc"),
                                    QByteArray("\xf4\xef\xbb\xbf\xbf"),
                                    QByteArray("\xd8\xb3\xe2\x82"
                                               "a\xff"),
                                    QByteArray("\xf0\x9f\x98\x80")})
        EXPECT_EQ(ArgumentBytes(ArgumentText(bytes)), bytes) << bytes.toHex(' ').toStdString();
    // Coming back unchanged is not enough: valid UTF-8 must also become the ordinary QString, here
    // one character outside the basic plane held as a surrogate pair.
    EXPECT_EQ(ArgumentText("\xf0\x9f\x98\x80"), QString::fromUtf8("\xf0\x9f\x98\x80"));
}

TEST(ExportOptions, ManualPageNamesEveryOptionOfTheTable) {
    QFile page(GLYFORA_EXPORT_MAN_PAGE);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << GLYFORA_EXPORT_MAN_PAGE;
    // The page's text with roff's escaped hyphens and font changes undone.
    QString text = QString::fromUtf8(page.readAll());
    // For example \fB\-\-font\fR first becomes \fB--font\fR and then --font, the spelling that the
    // search below looks for.
    text.replace("\\-", "-").remove(QRegularExpression("\\\\f[BIRP]")).remove("\\&");
    const QStringList names = ExportOptionNames();
    // A lower bound, so that an empty or shortened list cannot pass by leaving the loop little to
    // check.
    ASSERT_GE(names.size(), 19);
    for (const QString& name : names) {
        // The name must stand alone. A mention of --latin-font-file does not count for
        // --latin-font, because the hyphen that follows is among the excluded characters. The name
        // is escaped so that no character in it acts as a pattern.
        const QRegularExpression named("(^|[^[:alnum:]_-])" + QRegularExpression::escape(name) +
                                       "($|[^[:alnum:]_-])");
        EXPECT_TRUE(text.contains(named)) << name.toStdString();
    }
}

// The last argument limits how many names come back. "dejavu" is held by two families, whatever
// the case, and Homa fills the third place as the nearest of the rest; "Nazly" is held by none, so
// Nazli, one letter away, leads. An empty list of families gives an empty answer.
TEST(ClosestFamilies, NamesThatHoldTheNameComeFirstThenTheNearest) {
    EXPECT_EQ(ClosestFamilies("Nazly", kFamilies, 2), (QStringList{"Nazli", "Homa"}));
    EXPECT_EQ(ClosestFamilies("dejavu", kFamilies, 3), (QStringList{"DejaVu Sans", "DejaVu Serif", "Homa"}));
    EXPECT_EQ(ClosestFamilies("Tit", kFamilies, 1), (QStringList{"Titr"}));
    EXPECT_TRUE(ClosestFamilies("x", {}, 3).isEmpty());
}

} // namespace
} // namespace glyfora
