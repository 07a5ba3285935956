/*
 * Pins down which texts convert to a signed 32-bit integer and what a refusal reports. One table
 * lists accepted texts with their values, the other refused ones, which go through both the
 * optional-returning and the throwing function. The last test covers a text with a zero byte
 * inside.
 */
#include "extract/integer_conversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace glyfora {
namespace {

// Leading blanks come first, then one sign, then the prefix, so "-$10" is -16.
TEST(TextToInteger, AcceptsWhatTheRuleAllows) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        // decimal
        {"0", 0},
        {"229", 229},
        {"007", 7},
        {"+5", 5},
        {"-1", -1},
        {"   42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // hexadecimal prefixes
        {"$E5", 229},
        {"$e5", 229},
        {"xE5", 229},
        {"XE5", 229},
        {"0xE5", 229},
        {"-$10", -16},
        {" +0x7FFFFFFF", 2147483647},
        {"-$80000000", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInteger(c.text), c.value);
    }
}

// The range is checked with the sign applied: "$80000000" is refused although "-$80000000" is
// accepted. Blanks may lead but not trail, and "0X" is no prefix although "0x" and "X" are.
TEST(TextToInteger, RefusesEverythingElseWithTheMessage) {
    const char* cases[] = {
        "",
        " ",
        "a",
        "+",
        "-",
        "$",
        "0x",
        "12 ",
        "1a",
        "--1",
        "+-1",
        " $ 1",
        "0X5",
        "2147483648",
        "-2147483649",
        "$80000000",
        "99999999999999999999",
        "\t5",
        "5\xE5",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TryTextToInteger(text), std::nullopt);
        try {
            TextToInteger(text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
            EXPECT_EQ(e.text(), text);
        }
    }
}

} // namespace
} // namespace glyfora

namespace glyfora {
namespace {

TEST(TextToInteger, TheMessageKeepsEveryByteOfAPastedText) {
    // The length is given because a string built from the bare literal would end at the zero byte.
    const std::string text("5\0a", 3);
    try {
        TextToInteger(text);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // Compares message() and not what(), whose C string would read only up to the zero byte.
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
        EXPECT_EQ(e.text(), text);
    }
}

} // namespace
} // namespace glyfora
