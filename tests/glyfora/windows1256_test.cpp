#include "raster/windows1256.h"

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
        EXPECT_EQ(back.bytes, std::string(1, byte)) << "byte " << b;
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
        EXPECT_TRUE(r.bytes.empty());
    }
    EXPECT_EQ(CodePointName(U'\u4E00'), "U+4E00");
}

TEST(Windows1256, ToUtf8) {
    EXPECT_EQ(Windows1256ToUtf8("Sample \xE4\xE3\xE6\xE4\xE5"), "Sample نمونه");
}

} // namespace
} // namespace glyfora
