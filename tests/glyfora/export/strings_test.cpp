// The strings of a firmware's UI: the file read line by line, and the characters a font made
// from them holds, in each script.

#include "c_program.h"
#include "firmware_options.h"

#include "export/firmware_font.h"
#include "export/strings_file.h"

#include "text/persian_letters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace glyfora {
namespace {

// Unwraps the variant: a QString in it is the error, which fails the running test here and gives
// an empty list, so the caller's comparison still runs to its end.
std::vector<std::u32string> Strings(const QByteArray& text) {
    StringsResult result = StringsOfText(text, "--strings \"ui.txt\"");
    if (const auto* error = std::get_if<QString>(&result)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    return std::get<std::vector<std::u32string>>(result);
}

// The reverse of Strings: the error text is the expected outcome. Text that was taken fails the
// test and gives a null QString, which matches none of the messages looked for below.
QString Refused(const QByteArray& text) {
    StringsResult result = StringsOfText(text, "--strings \"ui.txt\"");
    if (const auto* error = std::get_if<QString>(&result))
        return *error;
    ADD_FAILURE() << text.toStdString() << " was taken";
    return {};
}

// In the second case the byte order mark has to go before the first line is looked at: left in
// place, it would hide the # and "# first" would come back as a string. The "\r\n" line there must
// count as empty, not as a string holding a CR.
TEST(StringsFile, OneStringALineCommentsAndEmptyLinesPassedOver) {
    const struct {
        QByteArray text;
        std::vector<std::u32string> strings;
    } cases[] = {
        {"\u0633\u0644\u0627\u0645\n# menu\n\nOK 10%\n", {U"\u0633\u0644\u0627\u0645", U"OK 10%"}},
        // CR LF line ends, a byte order mark, no line end at the end, blanks kept as they are
        {"\xEF\xBB\xBF# first\r\n \u0628\u0627\u0628 \r\n\r\nend", {U" \u0628\u0627\u0628 ", U"end"}},
        // a # inside a line is text
        {"No. #1\n", {U"No. #1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Strings(c.text), c.strings);
    }
}

TEST(StringsFile, FaultsNamedByTheirLine) {
    EXPECT_EQ(Refused("ok\n# c\nbad \xC3(\n"), "--strings \"ui.txt\", line 3: not UTF-8 text");
    EXPECT_EQ(Refused("a\tb\n"),
              "--strings \"ui.txt\", line 1: U+0009 is a control character; a string is one "
              "line of text");
    EXPECT_TRUE(Refused("ok\nx\xE2\x80\xA8y\n").contains("line 2: U+2028"));
    // Text that leaves no string after the comments and empty lines is an error, not an empty
    // list.
    EXPECT_TRUE(Refused("# only comments\n\n").contains("holds no strings"));
    EXPECT_TRUE(Refused("").contains("holds no strings"));
}

TEST(StringsFile, AFileThatCannotBeReadIsNamedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto missing = ReadStringsFile("--strings", dir.filePath("none.txt"));
    ASSERT_TRUE(std::holds_alternative<QString>(missing));
    EXPECT_EQ(std::get<QString>(missing),
              "--strings \"" + dir.filePath("none.txt") + "\": No such file or directory");
    const auto folder = ReadStringsFile("--strings", dir.path());
    ASSERT_TRUE(std::holds_alternative<QString>(folder));
    EXPECT_TRUE(std::get<QString>(folder).endsWith("a folder, not a file of strings"));
}

bool Holds(const std::u32string& text, char32_t c) {
    return text.find(c) != std::u32string::npos;
}

// The letter U+0630 stands in both strings and is held once. The set is sorted before comparing,
// so the order FirmwareCharacters gives is left open.
TEST(FirmwareCharacters, ExactlyWhatTheStringsUseWithLettersAndSpace) {
    ExportOptions options = FirmwareFontOptions("Nazli", 16);
    options.stringsPath = "ui.txt";
    options.strings.emplace_back(U"\u0630\u062E\u06CC\u0631\u0647");
    options.strings.emplace_back(U"OK \u0630");
    options.extraCharacters.push_back(U'\u06F1');
    std::u32string held = FirmwareCharacters(options);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, U" KO\u062E\u0630\u0631\u0647\u06CC\u06F1\u200C\u200D"); // and the non-joiner and joiner

    // Arabic yeh in a string is the yeh the font is made with, as --letters takes it.
    options.strings.assign(1, U"\u0639\u0644\u064A");
    EXPECT_TRUE(Holds(FirmwareCharacters(options), U'\u06CC'));
    EXPECT_FALSE(Holds(FirmwareCharacters(options), U'\u064A'));

    // The string's three letters belong to the default set already, so adding the defaults must
    // give as many characters as the defaults alone. The extra U+06F1 stays in the options for
    // both calls and does not upset the count.
    options.keepDefaultCharacters = true;
    const std::u32string kept = FirmwareCharacters(options);
    options.stringsPath.clear();
    options.strings.clear();
    const std::u32string defaults = FirmwareCharacters(options);
    EXPECT_EQ(kept.size(), defaults.size());
}

TEST(FirmwareCharacters, TheDefaultSetOfEachScript) {
    ExportOptions options = FirmwareFontOptions("Noto Naskh Arabic", 16);
    options.script = Script::Arabic;
    options.arabicYeh = true;
    const std::u32string arabic = FirmwareCharacters(options);
    // The loop also visits the literal's terminating null, which is no character of the set; hence
    // the test for 0.
    for (char32_t c : U"\u0629\u0649\u0621\u0624\u0626\u064A\u0643\u0660\u0669\u064B\u064C\u064D\u064E\u064F"
                      U"\u0650\u0651\u0652\u060C\u061F\u066C 09")
        if (c != 0) {
            EXPECT_TRUE(Holds(arabic, c)) << std::hex << unsigned(c);
        }
    EXPECT_FALSE(Holds(arabic, U'\u06CC'));
    EXPECT_FALSE(Holds(arabic, U'\u067E')) << "peh is Persian";

    options.script = Script::Urdu;
    options.arabicYeh = false;
    const std::u32string urdu = FirmwareCharacters(options);
    for (char32_t c : U"\u0679\u0688\u0691\u06BA\u06BE\u06C1\u06D2\u06D3\u06D4\u06CC\u06A9\u06AF\u06F0\u06F9"
                      U"\u064E\u0650\u064F\u0670\u200C")
        if (c != 0) {
            EXPECT_TRUE(Holds(urdu, c)) << std::hex << unsigned(c);
        }
    EXPECT_FALSE(Holds(urdu, U'\u064A'));
    // A character listed twice would count 2 here, which the Holds checks above cannot notice.
    for (const std::u32string* set : {&arabic, &urdu})
        for (char32_t c : *set)
            EXPECT_EQ(std::count(set->begin(), set->end(), c), 1) << std::hex << unsigned(c);
}

// The program reads the strings from standard input and names the character the face lacks.
TEST(StringsFile, ReadFromStandardInputByTheProgram) {
    // Five letters from the first string, three more from the second, then the space, the
    // non-joiner and the joiner make 11. The letters of the "# the menu" line are not counted.
    const QByteArray header =
        RunToEnd(GLYFORA_EXPORT_PROGRAM, {"--font", "Nazli", "--px", "12", "--strings", "-"},
                 "# the menu\n\u0630\u062E\u06CC\u0631\u0647\n\u0628\u0627\u0632\n");
    EXPECT_TRUE(header.startsWith("/* Nazli at 12 px, made by glyfora-export: 11 characters,"))
        << header.left(120).toStdString();

    QProcess homa;
    homa.start(GLYFORA_EXPORT_PROGRAM, {"--font", "Homa", "--px", "12", "--strings", "-", "-o", "-"});
    homa.write("\u0628\u0627 Qt\n");
    // Ends the program's input. With the channel left open it would go on waiting for more strings
    // until the 60 seconds below ran out.
    homa.closeWriteChannel();
    ASSERT_TRUE(homa.waitForFinished(60000));
    EXPECT_EQ(homa.exitCode(), 2);
    // "Q" comes before "t" in the string, and it is the one the message names.
    EXPECT_TRUE(homa.readAllStandardError().contains("Homa cannot draw \"Q\" (U+0051), which --strings uses; "
                                                     "choose another face, or a --latin-font for it"));
}

} // namespace
} // namespace glyfora
