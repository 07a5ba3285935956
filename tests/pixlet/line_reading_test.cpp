/*
 * Checks how a line of text, such as a C declaration, a BASIC data statement or bare numbers, is
 * read as the eight row values of a character. readRowValues returns either the rows or a
 * LineError, and the first two tests take one outcome each. declaredName reads the array's name
 * from the same kind of line on its own, so it can find a name even where the values cannot be
 * read. PrintTo lets failures spell out an error's fields.
 */
#include "line_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace pixlet {

// So that a failing comparison says which error it got.
void PrintTo(const LineError& error, std::ostream* out) {
    *out << "kind " << static_cast<int>(error.kind) << ", value " << error.position << " \""
         << error.text.toStdString() << "\", count " << error.count;
}

} // namespace pixlet

namespace {

using pixlet::LineError;
using pixlet::readRowValues;
using pixlet::RowValues;
using Kind = LineError::Kind;

// The expected result for most notations below. Its values tell the bases apart: 0xE is 14 and
// B01110, and a decimal 14 wrongly taken as hex would give 20.
const RowValues bell = {0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4, 0x0};

// Lines in different notations must end in the same rows. A value may be from 0 to 31, the range
// of five bits, and each value's own prefix decides its base, so one line can mix them.
TEST(LineReading, LinesThatGiveACharacter) {
    struct Case {
        const char* name;
        const char* line;
        RowValues rows;
    };
    // Leading zeros pass only where the base makes no difference: 007 is 7 in octal and in
    // decimal. They don't count towards a value's size either, so a long run of zeros ending in 7
    // is still 7.
    const Case cases[] = {
        // The tool's own line, as it writes it and as the user named it; neither the 8 of [8] nor the
        // name is a value.
        {"own line", "flash unsigned char char?[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };", bell},
        {"own line, named", "flash unsigned char char7[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };",
         bell},
        {"C with lower-case hex and no blanks",
         "const uint8_t bell[8] PROGMEM={0x04,0x0e,0x0e,0x0e,0x1f,0x00,0x04,0x00};", bell},
        {"Arduino binary with a comma after the last",
         "byte bell[8] = { B00100, B01110, B01110, B01110, B11111, B00000, B00100, B00000, };", bell},
        {"0b binary", "{0b00100, 0b01110, 0B01110, 0b01110, 0b11111, 0b0, 0b100, 0b0}", bell},
        {"BASIC data statement in &H hex", "Data &H04, &H0E, &H0E, &H0E, &H1F, &H00, &H04, &H00", bell},
        {"BASIC &B binary", "data &B00100 &B01110 &b01110 &B01110 &B11111 &B0 &B100 &B0", bell},
        {"decimal with blanks", "4 14 14 14 31 0 4 0", bell},
        {"decimal with commas and a semicolon", "4,14,14,14,31,0,4,0;", bell},
        {"blanks of every kind around commas", " 4 ,\t14 ,14,  14\t31 , 0\n4 ,0 ", bell},
        {"after an = without braces", "bell = 4, 14, 14, 14, 31, 0, 4, 0 ;", bell},
        {"text after the closing brace", "{ 4, 14, 14, 14, 31, 0, 4, 0 }; // the bell", bell},
        {"formats mixed", "0x4 B01110 14 &He 0b11111 0 0X04 &h0", bell},
        {"leading zeros where octal and decimal agree", "00 01 02 03 04 05 06 007", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"Persian digits", "۴ ۱۴ ۱۴ ۱۴ ۳۱ ۰ ۴ ۰", bell},
        {"Arabic-Indic digits and Arabic commas", "٤، ١٤، ١٤، ١٤، ٣١، ٠، ٤، ٠", bell},
        {"no-break spaces and direction marks", "4\u00A014\u200F 14 \u200E14 31 0 4 0", bell},
        {"the limits", "0, 31, 0x0, 0x1F, B11111, &H1f, 0b0, 00", {0, 31, 0, 31, 31, 31, 0, 0}},
        {"a value much too long that still fits",
         "0000000000000000000000000007 1 2 3 4 5 6 7",
         {7, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The literals are decoded as UTF-8, which the Persian and Arabic digits and the direction
        // marks depend on.
        const pixlet::LineReading reading = readRowValues(QString::fromUtf8(c.line));
        // ASSERT, not EXPECT: std::get on the alternative that isn't held throws, so the test has
        // to end here. The message after it is evaluated only on failure, when the rows are not
        // there and the error can be fetched.
        ASSERT_TRUE(std::holds_alternative<RowValues>(reading))
            << testing::PrintToString(std::get<LineError>(reading));
        EXPECT_EQ(std::get<RowValues>(reading), c.rows);
    }
}

// Each line leaves the grid as it is; the error names the first bad value from the left, as the line
// writes it, or else the count.
TEST(LineReading, LinesThatDoNot) {
    // `error` is compared whole, so a case fixes the kind, the position, the quoted text and the
    // count together.
    struct Case {
        const char* name;
        const char* line;
        LineError error;
    };
    // Positions count values from 1, and 0 marks an error of the braces or of the count. An empty
    // place between commas counts too: in "1, 2,, 3" the missing value is number 3. One comma
    // after the last value is allowed, so in "7, 8,," it is the second that leaves value 9
    // missing. 010 is refused because it could be 8 or 10, and a number too long for any integer
    // is above the limit, not malformed.
    const Case cases[] = {
        // Values that are not row values.
        {"a word", "hello", {Kind::NotANumber, 1, "hello"}},
        {"hex without digits", "4 4 0x 4 4 4 4 4", {Kind::NotANumber, 3, "0x"}},
        {"hex digit out of place", "4 4 4 0x1G 4 4 4 4", {Kind::NotANumber, 4, "0x1G"}},
        {"a 2 in binary", "B00100, B01210, 0, 0, 0, 0, 0, 0", {Kind::NotANumber, 2, "B01210"}},
        {"&H without digits", "&H &H1 &H2 &H3 &H4 &H5 &H6 &H7", {Kind::NotANumber, 1, "&H"}},
        {"a fraction", "1 2 3 4.5 5 6 7 8", {Kind::NotANumber, 4, "4.5"}},
        {"a C suffix", "{ 0x4u, 0, 0, 0, 0, 0, 0, 0 }", {Kind::NotANumber, 1, "0x4u"}},
        {"a plus sign", "1 2 3 4 5 6 7 +8", {Kind::NotANumber, 8, "+8"}},
        {"a declaration without = or braces",
         "char1[8] 4 14 14 14 31 0 4 0",
         {Kind::NotANumber, 1, "char1[8]"}},
        {"a semicolon inside the braces", "{ 1; 2, 3, 4, 5, 6, 7, 8 }", {Kind::NotANumber, 1, "1;"}},
        {"quoted as written, Persian digits and all", "۴ ۴x ۴ ۴ ۴ ۴ ۴ ۴", {Kind::NotANumber, 2, "۴x"}},
        {"a bad ninth value is named before the count", "1 2 3 4 5 6 7 8 x", {Kind::NotANumber, 9, "x"}},
        {"negative", "1 2 -3 4 5 6 7 8", {Kind::Negative, 3, "-3"}},
        {"negative hex", "-0x1 2 3 4 5 6 7 8", {Kind::Negative, 1, "-0x1"}},
        {"octal or decimal?", "1 2 3 4 5 6 010 8", {Kind::LeadingZero, 7, "010"}},
        {"08", "08 1 2 3 4 5 6 7", {Kind::LeadingZero, 1, "08"}},
        {"32", "1, 2, 32, 4, 5, 6, 7, 8", {Kind::AboveLimit, 3, "32"}},
        {"0x20", "{ 0x1F, 0x20, 0, 0, 0, 0, 0, 0 }", {Kind::AboveLimit, 2, "0x20"}},
        {"six binary digits", "B100000 0 0 0 0 0 0 0", {Kind::AboveLimit, 1, "B100000"}},
        {"&HFF", "0 0 0 0 0 0 0 &HFF", {Kind::AboveLimit, 8, "&HFF"}},
        {"larger than any integer",
         "1 99999999999999999999999 3 4 5 6 7 8",
         {Kind::AboveLimit, 2, "99999999999999999999999"}},
        // Commas with nothing between them.
        {"two commas", "1, 2,, 3, 4, 5, 6, 7, 8", {Kind::MissingValue, 3, ""}},
        {"a comma first", "{ , 1, 2, 3, 4, 5, 6, 7, 8 }", {Kind::MissingValue, 1, ""}},
        {"two commas after the last", "1, 2, 3, 4, 5, 6, 7, 8,,", {Kind::MissingValue, 9, ""}},
        // Braces.
        {"the first line of a declaration", "byte bell[8] = {", {Kind::UnclosedBrace, 0, "{"}},
        {"no closing brace", "{ 1, 2, 3, 4, 5, 6, 7, 8", {Kind::UnclosedBrace, 0, "{"}},
        {"two characters, which of them?",
         "{ 1, 2, 3, 4, 5, 6, 7, 8 } { 1, 2, 3, 4, 5, 6, 7, 8 }",
         {Kind::SecondBraces, 0, "{"}},
        // The count.
        {"empty", "", {Kind::TooFewValues, 0, "", 0}},
        {"only blanks", " \t ", {Kind::TooFewValues, 0, "", 0}},
        {"empty braces", "flash unsigned char char?[8] = { };", {Kind::TooFewValues, 0, "", 0}},
        {"a declaration without values", "flash unsigned char char?[8] = ", {Kind::TooFewValues, 0, "", 0}},
        {"seven values", "{0x4,0xe,0xe,0xe,0x1f,0x0,0x4};", {Kind::TooFewValues, 0, "", 7}},
        {"nine values", "4 14 14 14 31 0 4 0 0", {Kind::TooManyValues, 0, "", 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pixlet::LineReading reading = readRowValues(QString::fromUtf8(c.line));
        // Ends the test if rows came back, since the std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<LineError>(reading));
        EXPECT_EQ(std::get<LineError>(reading), c.error);
    }
}

// The name the line gives its array, which the character keeps.
TEST(LineReading, TheNameOfTheArray) {
    // An empty name and no name are different results: `char?[8]` gives "", whereas a line that
    // names no array gives std::nullopt.
    struct Case {
        const char* line;
        std::optional<std::string> name;
    };
    // The name is the word before the square bracket, with or without a blank between them and
    // with or without a size inside. No closing brace or values are needed, so "byte bell[8] = {"
    // gives "bell" here although readRowValues reports its brace as unclosed. A word starting with
    // a digit, as in `2bell`, or written in Persian letters gives no name.
    const Case cases[] = {
        {"flash unsigned char char?[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };", ""},
        {"flash unsigned char bell[8] = { 0x4, 0xE, 0xE, 0xE, 0x1F, 0x0, 0x4,0x0 };", "bell"},
        {"byte bell[8] = {", "bell"},
        {"const uint8_t arrow_up2 [8] PROGMEM = {", "arrow_up2"},
        {"battery[] = {", "battery"},
        // Nothing that names an array: the name stays as it was.
        {"4 14 14 14 31 0 4 0", std::nullopt},
        {"data &H04, &H0E", std::nullopt},
        {"flash unsigned char [8] = {", std::nullopt},
        {"flash unsigned char 2bell[8]", std::nullopt},
        {"flash unsigned char char?x[8]", std::nullopt},
        {"flash unsigned char زنگ[8]", std::nullopt},
    };
    // The line itself labels the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(pixlet::declaredName(QString::fromUtf8(c.line)), c.name);
    }
}

} // namespace
