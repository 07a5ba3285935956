/*
 * Feeds source text in several notations to `readCharacterSet` and checks the variant that comes
 * back: a `CharacterSet` for text that can be read, or a `SetError` saying what stopped the
 * reading and where. Each test walks a table of cases, and expected sets are built from two drawn
 * grids through `setOf`. The last test also passes a pointer through which the reader reports the
 * notation of the text.
 */
#include "drawn_grid.h"
#include "set_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pixlet::CharacterSet;
using pixlet::drawn;
using pixlet::SetError;
using Kind = SetError::Kind;

// Read as five bits with the leftmost cell highest, the rows give 4, 14, 14, 14, 31, 0, 4, 0, the
// values the cases below spell in binary, hex and decimal.
const pixlet::CellGrid bell = drawn({"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."});
const pixlet::CellGrid bar = drawn({"#####", "", "", "", "", "", "", ""});

struct Expected {
    pixlet::CellGrid cells;
    std::string name;
};

// Fills slots from 0 in list order and leaves the rest value-initialised, so comparing whole sets
// also proves that no extra character was read. The list must not be longer than the set, as the
// index is not checked.
CharacterSet setOf(const std::vector<Expected>& characters) {
    CharacterSet set{};
    for (std::size_t i = 0; i < characters.size(); ++i) {
        set[i] = {characters[i].cells, characters[i].name};
    }
    return set;
}

TEST(SetReading, FilesWrittenByHand) {
    struct Case {
        const char* what;
        const char* text;
        CharacterSet set;
    };
    // A name that only repeats its own slot number, counted from 0, is dropped: `char1` in slot 1
    // is expected unnamed, while `char5` in slot 0 keeps its name. A BASIC label names just the
    // data line after it, so the second one stays unnamed.
    const Case cases[] = {
        {"an Arduino sketch with its setup",
         "#include <LiquidCrystal.h>\n"
         "LiquidCrystal lcd(12, 11, 5, 4, 3, 2);\n"
         "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000 };\n"
         "byte top[8] = {B11111,B00000,B00000,B00000,B00000,B00000,B00000,B00000};\n"
         "void setup() {\n  lcd.createChar(0, bell);\n  lcd.createChar(1, top);\n  lcd.begin(16, 2);\n}\n"
         "void loop() { lcd.write(byte(0)); }\n",
         setOf({{bell, "bell"}, {bar, "top"}})},
        {"C over several lines, with comments that hold braces and values",
         "/* the set { 1 2 3 } */\n#include <stdint.h>\n\n"
         "// 0: bell\n"
         "const uint8_t bell[8] =\n{\n  0x04, 0x0E, 0x0E, // three\n  0x0E, 0x1F, 0x00, 0x04, 0x00\n};\n"
         "static const unsigned char char1[] = { 0x1f, 0, 0, 0, 0, 0, 0, 0 };\n",
         setOf({{bell, "bell"}, {bar, ""}})},
        {"BASIC with labels and remarks",
         "' characters for the display\nREM two of them\nBell:\nData &H04, &H0E, &H0E, &H0E, &H1F, &H00, "
         "&H04, &H00\n"
         "data &B11111 0 0 0 0 0 0 0\n",
         setOf({{bell, "Bell"}, {bar, ""}})},
        {"bare lines of values, and the tool's own line",
         "4 14 14 14 31 0 4 0\n\nflash unsigned char char?[8] = { 0x1F, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0,0x0 };\n"
         "۴ ۱۴ ۱۴ ۱۴ ۳۱ ۰ ۴ ۰\n",
         setOf({{bell, ""}, {bar, ""}, {bell, ""}})},
        {"a name that is another slot's number stays a name",
         "const uint8_t char5[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };", setOf({{bell, "char5"}})},
        {"Windows line ends and a mark of byte order",
         "\xEF\xBB\xBF"
         "byte bell[8] = {\r\n4, 14, 14, 14, 31, 0, 4, 0\r\n};\r\n",
         setOf({{bell, "bell"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pixlet::SetReading reading = pixlet::readCharacterSet(QString::fromUtf8(c.text));
        // The streamed message is evaluated only on failure, so `std::get<SetError>` does not
        // throw when a set was read.
        ASSERT_TRUE(std::holds_alternative<CharacterSet>(reading))
            << "error " << static_cast<int>(std::get<SetError>(reading).kind) << " at line "
            << std::get<SetError>(reading).line;
        EXPECT_EQ(std::get<CharacterSet>(reading), c.set);
    }
}

TEST(SetReading, TextsThatGiveNoSetSayWhy) {
    using LineKind = pixlet::LineError::Kind;
    struct Case {
        const char* what;
        std::string text;
        Kind kind;
        int declaration;
        int line;
        LineKind lineKind;
        int count;
    };
    // One declaration more than the eight slots; the error must count all nine.
    std::string nine;
    for (int i = 0; i < 9; ++i) {
        nine += "byte c" + std::to_string(i) + "[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };\n";
    }
    const Case cases[] = {
        {"empty", "", Kind::NoDeclarations, 0, 0, LineKind::TooFewValues, 0},
        {"only code", "#include <Arduino.h>\nvoid setup() { lcd.begin(16, 2); }\n", Kind::NoDeclarations, 0,
         0, LineKind::TooFewValues, 0},
        {"nine characters", nine, Kind::TooManyDeclarations, 0, 0, LineKind::TooFewValues, 9},
        {"a value above 31 in the second",
         "byte a[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };\n\nbyte b[8] = {\n 0, 32, 0, 0, 0, 0, 0, 0 };\n",
         Kind::BadDeclaration, 2, 3, LineKind::AboveLimit, 0},
        {"a brace left open", "byte a[8] = { 0, 0, 0,\n", Kind::BadDeclaration, 1, 1, LineKind::UnclosedBrace,
         0},
        {"a data line one short", "data 1, 2, 3, 4, 5, 6, 7\n", Kind::BadDeclaration, 1, 1,
         LineKind::TooFewValues, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pixlet::SetReading reading = pixlet::readCharacterSet(QString::fromStdString(c.text));
        ASSERT_TRUE(std::holds_alternative<SetError>(reading));
        const SetError& error = std::get<SetError>(reading);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.count, c.count);
        // For the other kinds the position and `lineKind` in the table are mere filler, so they
        // are not compared.
        if (c.kind == Kind::BadDeclaration) {
            EXPECT_EQ(error.declaration, c.declaration);
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.error.kind, c.lineKind);
        }
    }
}

TEST(SetReading, TheFormatOfTheFirstDeclaration) {
    using pixlet::CodeFormat;
    struct Case {
        const char* text;
        CodeFormat format;
    };
    // Either the type word or the digits can settle it: `byte` with decimals is Arduino, and so is
    // `uint8_t` with `B00100`, while `uint8_t` with hex is C. A later `byte` declaration or one in
    // a remark changes nothing.
    const Case cases[] = {
        {"flash unsigned char char?[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };", CodeFormat::Line},
        {"byte bell[8] = { 4, 14, 14, 14, 31, 0, 4, 0 };", CodeFormat::Arduino},
        {"uint8_t bell[8] = {B00100,B01110,B01110,B01110,B11111,B00000,B00100,B00000};", CodeFormat::Arduino},
        {"const uint8_t bell[8] = { 0x04, 0x0E, 0x0E, 0x0E, 0x1F, 0x00, 0x04, 0x00 };\nbyte x[8] = "
         "{0,0,0,0,0,0,0,0};",
         CodeFormat::C},
        {"// byte\nbell:\ndata &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00", CodeFormat::Basic},
        {"4 14 14 14 31 0 4 0", CodeFormat::C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set afresh for each case, so no result carries over from the one before.
        CodeFormat format = CodeFormat::Line;
        ASSERT_TRUE(std::holds_alternative<CharacterSet>(
            pixlet::readCharacterSet(QString::fromUtf8(c.text), &format)));
        EXPECT_EQ(format, c.format);
    }
}

} // namespace
