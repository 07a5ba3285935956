/*
 * Converts between Windows-1256 bytes and UTF-16 or UTF-8 and checks both directions. The round
 * trip alone would still pass if two characters were swapped the same way both ways, so the code
 * page table pins which character a byte stands for. The later tests cover the direction that can
 * fail, from Unicode to bytes, where a result carries either bytes or a failure with code point
 * and position. The last two check the classing of control characters and the UTF-8 output.
 */
#include "text/windows1256.h"

#include "text/character_name.h"

#include <gtest/gtest.h>

namespace glyfora {
namespace {

TEST(Windows1256, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const std::u16string u = Windows1256ToUtf16(byte);
        ASSERT_EQ(u.size(), 1u) << "byte " << b;
        const Windows1256Result back = Utf16ToWindows1256(u);
        ASSERT_TRUE(back.ok()) << "byte " << b;
        // Built by count, the expected string holds one character even for byte 0, where a C
        // string would be empty.
        EXPECT_EQ(back.bytes, std::string(1, byte)) << "byte " << b;
    }
}

// The whole code page as Microsoft publishes it: the lower half is ASCII, the upper half these.
TEST(Windows1256, EveryByteIsTheCodePagesCharacter) {
    // Indexed by the byte less 0x80: byte 0xED is entry 0x6D, the sixth of the row marked 0xE8,
    // which is 0x064A, Arabic yeh. A missing entry would compile and leave zeros at the end, so
    // the order and the count of the rows matter.
    const char16_t upperHalf[128] = {
        0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
        0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688, // 0x88
        0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
        0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, // 0x98
        0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
        0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // 0xA8
        0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
        0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, // 0xB8
        0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, // 0xC0
        0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, // 0xC8
        0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, // 0xD0
        0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643, // 0xD8
        0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, // 0xE0
        0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, // 0xE8
        0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7, // 0xF0
        0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2, // 0xF8

    };
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char16_t expected = b < 0x80 ? char16_t(b) : upperHalf[b - 0x80];
        EXPECT_EQ(Windows1256ToUtf16(static_cast<char>(b)), std::u16string(1, expected));
    }
}

TEST(Windows1256, PersianLettersOutsideArabicMapExactly) {
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x81, u'\u067E'}, // peh
        {0x8D, u'\u0686'}, // tcheh
        {0x8E, u'\u0698'}, // jeh
        {0x90, u'\u06AF'}, // gaf
        {0x98, u'\u06A9'}, // keheh
        {0xED, u'\u064A'}, // yeh
        {0xE5, u'\u0647'}, // heh
        {0xD1, u'\u0631'}, // reh
        {0xC2, u'\u0622'}, // alef with madda
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Windows1256ToUtf16(static_cast<char>(c.byte)), std::u16string(1, c.unicode));
    }
}

// U+06CC has no entry in the code page, yet it converts instead of failing. The way back from 0xED
// gives U+064A, so this character does not survive a round trip.
TEST(Windows1256, PersianYehBecomesArabicYeh) {
    const Windows1256Result r = Utf16ToWindows1256(u"\u06CC");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, "\xED");
}

TEST(Windows1256, CharactersWithoutAByteAreReported) {
    const struct {
        const char* name;
        std::u16string text;
        char32_t codePoint;
        std::size_t position;
    } cases[] = {
        {"CJK", u"ab\u4E00c", U'\u4E00', 2},
        {"emoji (surrogate pair)", u"\u0647\U0001F600", U'\U0001F600', 1},
        {"lone surrogate", std::u16string(1, char16_t(0xD800)), 0xD800, 0},
        {"Cyrillic", u"\u0416", U'\u0416', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Windows1256Result r = Utf16ToWindows1256(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure->codePoint, c.codePoint);
        EXPECT_EQ(r.failure->position, c.position);
        // A failure leaves no partial output: the "ab" before the CJK character could be converted
        // but is not returned.
        EXPECT_TRUE(r.bytes.empty());
    }
    EXPECT_EQ(CodePointName(U'\u4E00'), "U+4E00");
}

TEST(Windows1256, ControlCharactersAreTheC0AndC1Ranges) {
    // Walks the whole 16-bit range, so a character wrongly classed as a control far from the two
    // ranges shows up too. 0x7F counts as a control, and 0xA0, the no-break space, is the first
    // that no longer does.
    for (char32_t c = 0; c < 0x10000; ++c)
        ASSERT_EQ(IsControlCharacter(c), c < 0x20 || (c >= 0x7F && c < 0xA0)) << CodePointName(c);
    EXPECT_FALSE(IsControlCharacter(0x200D)); // a joiner is a format character
}

TEST(Windows1256, ToUtf8) {
    EXPECT_EQ(Windows1256ToUtf8("Sample \xE4\xE3\xE6\xE4\xE5"), "Sample نمونه");
    std::string everyByte;
    // Starts at 1; the zero byte has its own check below.
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    EXPECT_EQ(Windows1256ToUtf8(everyByte), Windows1256ToQString(everyByte).toUtf8().toStdString());
    // The explicit length keeps the leading zero byte, at which a view made from a plain C string
    // would end with length 0.
    EXPECT_EQ(Windows1256ToUtf8(std::string_view("\0a", 2)), std::string("\0a", 2));
    EXPECT_EQ(Windows1256ToUtf8(""), "");
}

} // namespace
} // namespace glyfora
