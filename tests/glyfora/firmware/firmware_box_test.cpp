// Line breaking and the box of text, by the routines of the synthetic font's header: the breaks
// against ICU's line breaking, the rules that hold over a plain break at every space, the box's
// lines against the line routines, paragraphs, paging and the ellipsis.

#include "sample_font.h"
#include "synthetic_font.h"

#include "export/firmware_font.h"

#include <unicode/ubrk.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace glyfora {
namespace {

std::string Utf8(const std::u32string& s) {
    std::string out;
    icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()), int32_t(s.size()))
        .toUTF8String(out);
    return out;
}

int Width(const std::string& text) {
    return glyph_text_width(text.c_str());
}

// Where each line after the first starts, by glyph_line_break.
std::vector<std::size_t> LineStarts(const std::string& text, int width) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = glyph_line_break(text.c_str() + at, width);
        EXPECT_GT(n, 0u) << "no progress at " << at;
        if (n == 0)
            break;
        at += n;
        if (at < text.size())
            starts.push_back(at);
    }
    return starts;
}

// A line's own text: its bytes less the spaces and the line end after it.
std::string OwnText(const std::string& text, std::size_t from, std::size_t to) {
    std::string line = text.substr(from, to - from);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// A line as the box draws it, as text for the line routines: its own text, and where it ends
// inside a word (no space or line end at the break), a zero-width joiner after it, as the box
// ends such a line with its last letter joined to the next, as the engine does.
std::string DrawnText(const std::string& text, std::size_t from, std::size_t to) {
    const bool inside =
        to < text.size() && to > from && text[to - 1] != ' ' && text[to - 1] != '\n' && text[to - 1] != '\r';
    return OwnText(text, from, to) + (inside ? "\u200D" : "");
}

// ICU's line-break opportunities of a text, as byte offsets, the end left out.
std::set<std::size_t> IcuBreaks(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_LINE, "fa", u.getBuffer(), u.length(), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    std::set<std::size_t> out;
    for (int32_t b = ubrk_first(it); b != UBRK_DONE; b = ubrk_next(it)) {
        std::string prefix;
        u.tempSubString(0, b).toUTF8String(prefix);
        if (b > 0 && b < u.length())
            out.insert(prefix.size());
    }
    ubrk_close(it);
    return out;
}

// In text without the cases where the rules below hold over a break at a space, the routines
// break where ICU's line breaking allows, and only there: every width from one pixel to the
// whole line is tried, and each first line that ends after a space, a hyphen or an en dash is a break the
// routines allow (the others are words broken because they are wider than the box).
TEST(FirmwareBox, BreaksWhereIcuAllows) {
    const std::u32string sentences[] = {
        U"کتاب‌های فارسی را می‌خوانم.",
        U"لطفاً ساعت 10:30 بیایید!",
        U"قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟",
        U"«لاله» و «بلال» در باغ (۱۴۰۳)",
        U"ژاله گفت: چرا نه؟ ۲۰ یا 30 - ۵/۶",
        U"پارچه‌ی ضد-آب و ضد-لک، Qt 6 و web-based",
        U"نامه‌ها   با چند فاصله  میان واژه‌ها",
        U"۱۰\u00A0کیلو و ۲۰\u202Fگرم",
        U"قطار تهران–مشهد ساعت ۹",
    };
    for (const std::u32string& s : sentences) {
        const std::string text = Utf8(s);
        SCOPED_TRACE(text);
        std::set<std::size_t> found;
        for (int width = 1; width <= Width(text) + 2; ++width) {
            const std::size_t b = glyph_line_break(text.c_str(), width);
            const bool after =
                text[b - 1] == ' ' || text[b - 1] == '-' || (b >= 3 && text.compare(b - 3, 3, "\u2013") == 0);
            if (b < text.size() && after)
                found.insert(b);
        }
        EXPECT_EQ(found, IcuBreaks(text));
    }
}

// Where a plain break at every space (as the engine makes) would put a closing sign at the start
// of a line or leave an opening one at the end, the rules hold: the box is as wide as `fits`
// less a pixel, which a break at every space would fill, and the first line is `first`.
TEST(FirmwareBox, RulesHoldOverABreakAtEverySpace) {
    const struct {
        std::u32string text, fits, first;
    } cases[] = {
        {U"کتاب خوب ؟ بله", U"کتاب خوب ؟", U"کتاب "},             // never before a question mark
        {U"او گفت ، خوب", U"او گفت ،", U"او "},                   // nor before a comma
        {U"بله آری : نه", U"بله آری :", U"بله "},                 // nor a colon
        {U"او گفت ( خوب ) است", U"او گفت ( خوب", U"او گفت "},     // never after an opening bracket
        {U"او ( گفت خوب ) است", U"او ( گفت خوب )", U"او ( گفت "}, // nor before a closing one
        {U"سلام « دنیا » خوب", U"سلام « دنیا", U"سلام "},         // guillemets as brackets
        {U"سلام « دنیا » خوب", U"سلام « دنیا »", U"سلام "},
        {U"سلام « دنیا » خوب", U"سلام « دنیا » خوب", U"سلام « دنیا » "},
        {U"۱۰\u00A0کیلو و", U"۱۰\u00A0کیلو و", U"۱۰\u00A0کیلو "}, // a no-break space holds
        {U"آب\u202Fو نان", U"آب\u202Fو نان", U"آب\u202Fو "},
        {U"شماره۱۲٫۵ است", U"شماره۱۲٫", U"شماره"}, // a word broken outside its number
        {U"ساعت10:30", U"ساعت10:3", U"ساعت"},
    };
    for (const auto& c : cases) {
        const std::string text = Utf8(c.text), first = Utf8(c.first);
        SCOPED_TRACE(text);
        const int width = Width(Utf8(c.fits)) - 1;
        ASSERT_GE(width, Width(OwnText(first, 0, first.size())));
        EXPECT_EQ(glyph_line_break(text.c_str(), width), first.size());
    }
    // In a word wider than the box, never a break before a zero-width non-joiner; after one, as
    // the engine breaks such a word, where the part up to it fits (and the next letter does not).
    const std::string word = Utf8(U"کتاب‌هایمان‌را");
    const std::string zwnj = "\u200C";
    for (int width = Width(Utf8(U"هایم")); width < Width(word); ++width)
        for (const std::size_t at : LineStarts(word, width))
            EXPECT_NE(word.compare(at, zwnj.size(), zwnj), 0) << width;
    const std::string part = Utf8(U"کتاب‌");
    EXPECT_EQ(glyph_line_break(word.c_str(), Width(part) + 1), part.size());
}

// A line's width counts its last glyph's reach, up to the face's least right bearing (the
// synthetic font's: a pixel and a half), as the engine's wrapping does: the least box that holds
// a line is its advance and that reach, rounded up to a whole pixel; also where a word is broken
// inside. The line's first word, spaces after it, fits by its advance alone, as the engine
// takes it.
TEST(FirmwareBox, ALinesWidthCountsItsLastGlyphsReach) {
    const GlyphModel model = SyntheticModel();
    const auto advance = [&model](std::initializer_list<std::pair<char32_t, int>> glyphs) {
        long sum = 0;
        for (const auto& [c, form] : glyphs)
            for (const Glyph& g : model.glyphs)
                if (g.text == std::u32string(1, c) && g.form == form)
                    sum += g.advance64;
        return sum;
    };
    const struct {
        std::u32string first, rest;
        long advance64, reach64; // the first line's, and its last glyph's reach as counted
    } cases[] = {
        {U"ab of", U" cd", advance({{'a', 4}, {'b', 4}, {' ', 4}, {'o', 4}, {'f', 4}}), 96}, // 2 px
        {U"با بر", U" سلام", advance({{U'ب', 1}, {U'ا', 3}, {' ', 4}, {U'ب', 1}, {U'ر', 3}}), 64},
        {U"ab od", U" cd", advance({{'a', 4}, {'b', 4}, {' ', 4}, {'o', 4}, {'d', 4}}), 0},
        {U"ab of", U"", advance({{'a', 4}, {'b', 4}, {' ', 4}, {'o', 4}, {'f', 4}}), 96}, // the end
        {U"abf", U"cd", advance({{'a', 4}, {'b', 4}, {'f', 4}}), 96},                     // inside a word
        {U"of", U" cd", advance({{'o', 4}, {'f', 4}}), 0},                                // the first word
    };
    for (const auto& c : cases) {
        const std::string first = Utf8(c.first), text = first + Utf8(c.rest);
        SCOPED_TRACE(text);
        const int least = int((c.advance64 + c.reach64 + 63) / 64);
        const std::size_t whole = first.size() + (c.rest.starts_with(U" ") ? 1 : 0); // and its space
        EXPECT_EQ(glyph_line_break(text.c_str(), least), whole);
        EXPECT_LT(glyph_line_break(text.c_str(), least - 1), whole);
    }
}

void AddPixel(int x, int y, void* ctx) {
    static_cast<std::set<std::pair<int, int>>*>(ctx)->insert({x, y});
}

// (one literal a paragraph, as the formatter would cut them at the column limit)
// clang-format off
const char* const kParagraphs =
    "پژوهشگران ایرانی، خوش آمدید! کتاب‌های فارسی را می‌خوانم و قیمت ۱۲٫۵٪ کمتر شد؛ خوب است؟\n"
    "ساعت 10:30 بیایید (لطفاً) و «لاله» را ببینید.\r\n"
    "\n"
    "واژه‌ای‌بسیاربلندکه‌درهیچ‌سطری‌نمی‌گنجد و Qt 6 پایان.";
// clang-format on

// Every line of a box is the line routines' line (as DrawnText gives its text): drawn to the
// box's right edge, from its left edge, or centred between them, one line height below the one
// before; no ink leaves the box.
TEST(FirmwareBox, LinesOfTheBoxAreTheLineRoutinesLines) {
    const std::string text = kParagraphs;
    const int lineHeight = glyph_line_height();
    for (const int width : {40, 73, 120, 250}) {
        const std::vector<std::size_t> starts = LineStarts(text, width);
        const int height = glyph_box_height(text.c_str(), width, 0);
        ASSERT_EQ(height, int(starts.size() + 1) * lineHeight) << width;
        for (const unsigned flags : {GLYPH_ALIGN_RIGHT, GLYPH_ALIGN_LEFT, GLYPH_ALIGN_CENTER}) {
            SCOPED_TRACE(std::to_string(width) + " px, flags " + std::to_string(flags));
            std::set<std::pair<int, int>> box;
            EXPECT_EQ(glyph_draw_box(text.c_str(), 10, 5, width, height, flags, AddPixel, &box), text.size());
            for (const auto& [x, y] : box) {
                EXPECT_TRUE(x >= 10 && x < 10 + width && y >= 5 && y < 5 + height) << x << "," << y;
            }
            for (std::size_t i = 0; i <= starts.size(); ++i) {
                const std::string line =
                    DrawnText(text, i == 0 ? 0 : starts[i - 1], i == starts.size() ? text.size() : starts[i]);
                const int top = 5 + int(i) * lineHeight;
                std::set<std::pair<int, int>> row, expected;
                for (const auto& p : box)
                    if (p.second >= top && p.second < top + lineHeight)
                        row.insert(p);
                int lineWidth = 0;
                if (flags == GLYPH_ALIGN_LEFT)
                    lineWidth = glyph_draw_utf8_left(line.c_str(), 10, top, AddPixel, &expected);
                else
                    lineWidth = glyph_draw_utf8(line.c_str(), 10 + width, top, AddPixel, &expected);
                EXPECT_LE(lineWidth, width) << line;
                std::erase_if(expected, [&](const auto& p) { return p.first < 10 || p.first >= 10 + width; });
                if (flags != GLYPH_ALIGN_CENTER) {
                    EXPECT_EQ(row, expected) << line;
                    continue;
                }
                // centred: the left-aligned line moved right by half the room left in 1/64 pixel, as
                // the engine centres a line (its glyphs' columns rounded down from there): within
                // the left-aligned line moved by whole pixels, half the room rounded down or a
                // pixel more (the engine's centred boxes are held in export.Fonts/EngineBoxes)
                std::set<std::pair<int, int>> moved;
                for (const int dx : {0, 1})
                    glyph_draw_utf8_left(line.c_str(), 10 + (width - lineWidth) / 2 + dx, top, AddPixel,
                                         &moved);
                EXPECT_TRUE(std::includes(moved.begin(), moved.end(), row.begin(), row.end())) << line;
            }
        }
    }
}

// Paragraphs end at LF, CR LF or CR; an empty one takes a line; a line end at the end of the
// text opens none. glyph_line_break counts the spaces at a break and the line end in the line.
TEST(FirmwareBox, Paragraphs) {
    const int h = glyph_line_height();
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"", 0},     {"\n", 1},     {"a", 1},         {"a\n", 1}, {"a\nb", 2},    {"a\r\nb", 2},
        {"a\rb", 2}, {"a\n\nb", 3}, {"a\r\n\r\n", 2}, {"   ", 1}, {"a   \nb", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glyph_box_height(c.text, 100, 0), c.lines * h) << c.text;
    EXPECT_EQ(glyph_line_break("ab  \r\ncd", 100), 6u);
    EXPECT_EQ(glyph_line_break("ab cd", Width("ab")), 3u);
    EXPECT_EQ(glyph_line_break("", 100), 0u);
    EXPECT_EQ(glyph_line_break(nullptr, 100), 0u);
    EXPECT_EQ(glyph_box_height(nullptr, 100, 0), 0);
    // a width of nothing still takes a character a line, so that a caller's loop ends
    EXPECT_EQ(glyph_line_break("abc", 0), 1u);
    std::set<std::pair<int, int>> ink;
    EXPECT_EQ(glyph_draw_box("abc", 0, 0, 0, 100, 0, AddPixel, &ink), 0u);
    EXPECT_EQ(glyph_draw_box("abc", 0, 0, 100, h - 1, 0, AddPixel, &ink), 0u);
    EXPECT_TRUE(ink.empty());
}

// A box shows a page; the offset it returns starts the next: paging through the text draws
// every line once, in order, as one tall box would.
TEST(FirmwareBox, PagesFollowEachOther) {
    const std::string text = std::string(kParagraphs) + "\n" + kParagraphs;
    const int h = glyph_line_height();
    for (const int width : {40, 120}) {
        const std::vector<std::size_t> starts = LineStarts(text, width);
        std::vector<std::size_t> pageEnds;
        for (std::size_t at = 0; at < text.size();) {
            std::set<std::pair<int, int>> ink;
            const std::size_t n =
                glyph_draw_box(text.c_str() + at, 0, 0, width, 3 * h + h / 2, 0, AddPixel, &ink);
            ASSERT_GT(n, 0u);
            at += n;
            pageEnds.push_back(at);
        }
        ASSERT_EQ(pageEnds.back(), text.size());
        for (std::size_t i = 0; i + 1 < pageEnds.size(); ++i)
            EXPECT_EQ(pageEnds[i], starts[3 * i + 2]) << width << " px, page " << i;
        EXPECT_EQ(pageEnds.size(), (starts.size() + 3) / 3);
    }
}

// With the ellipsis, the last line that fits ends at its logical end (the left) with «…» and as
// much of its text as fits beside it; the offset returned is the first character not drawn.
TEST(FirmwareBox, EllipsisOnTheLastLine) {
    const std::string text = kParagraphs;
    const int h = glyph_line_height();
    for (const int width : {60, 120}) {
        SCOPED_TRACE(width);
        const std::vector<std::size_t> starts = LineStarts(text, width);
        std::set<std::pair<int, int>> ink;
        const std::size_t end =
            glyph_draw_box(text.c_str(), 0, 0, width, 2 * h, GLYPH_ELLIPSIS, AddPixel, &ink);
        ASSERT_GT(end, starts[0]);
        ASSERT_LE(end, starts[1]);
        const std::string shown = OwnText(text, starts[0], end) + "…";
        EXPECT_LE(Width(shown), width);
        std::set<std::pair<int, int>> row, expected;
        for (const auto& p : ink)
            if (p.second >= h)
                row.insert(p);
        glyph_draw_utf8(shown.c_str(), width, h, AddPixel, &expected);
        EXPECT_EQ(row, expected);
        // without the flag the second line is whole, and the next page starts after it
        EXPECT_EQ(glyph_draw_box(text.c_str(), 0, 0, width, 2 * h, 0, AddPixel, &ink), starts[1]);
        // all of the text fits: no ellipsis
        EXPECT_EQ(glyph_draw_box("سلام", 0, 0, width, h, GLYPH_ELLIPSIS, AddPixel, &ink),
                  std::strlen("سلام"));
    }
}

// A paragraph of any length: its lines are limited, not the paragraph; a word longer than a
// line's characters is broken too.
TEST(FirmwareBox, ParagraphsLongerThanALine) {
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += i % 7 == 0 ? "کتاب‌ها ۱۲٫۵ " : "سلام دنیا ";
    for (int i = 0; i < 300; ++i)
        text += "ب";
    for (const int width : {50, 128, 2000}) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t n = glyph_line_break(text.c_str() + at, width);
            ASSERT_GT(n, 0u);
            const std::string line = DrawnText(text, at, at + n);
            if (line.size() > 2) {
                EXPECT_LE(Width(line), width) << line;
            }
            at += n;
        }
        EXPECT_EQ(at, text.size());
        EXPECT_GT(glyph_box_height(text.c_str(), width, 0), glyph_line_height());
    }
}

// The Windows-1256 forms break and draw as the UTF-8 ones.
TEST(FirmwareBox, Windows1256AsUtf8) {
    const std::string cp =
        "\xD3\xE1\xC7\xE3 \xCF\xE4\xED\xC7\xA1 \x98\xCA\xC7\xC8 \xC8\xCE\xE6\xC7\xE4\xED\xCF\xBF";
    const std::string utf8 = Utf8(U"سلام دنیا، کتاب بخوانید؟");
    for (const int width : {30, 50, 90}) {
        EXPECT_EQ(glyph_box_height_1256(cp.c_str(), width, 0), glyph_box_height(utf8.c_str(), width, 0));
        std::set<std::pair<int, int>> a, b;
        EXPECT_EQ(glyph_draw_box_1256(cp.c_str(), 0, 0, width, 100, GLYPH_ALIGN_CENTER, AddPixel, &a),
                  cp.size());
        glyph_draw_box(utf8.c_str(), 0, 0, width, 100, GLYPH_ALIGN_CENTER, AddPixel, &b);
        EXPECT_EQ(a, b) << width;
        EXPECT_EQ(glyph_line_break_1256(cp.c_str(), width) > 0, true);
    }
}

// A line laid out once draws as the line routine draws its text, wherever it is put, again and
// again; the structure's size is the one the manual states.
TEST(FirmwareBox, LaidLinesDrawAsTheirText) {
    static_assert(sizeof(glyph_laid_line) == 4 * GLYPH_MAX_LINE + 4);
    const std::u32string texts[] = {U"سلام دنیا", U"(۱۲) خیلی ممنونم، Qt 6 لطفاً", U"لا AV 11 ۱۲ رادو!", U""};
    for (const std::u32string& t : texts) {
        const std::string text = Utf8(t);
        glyph_laid_line line;
        const int width = glyph_layout(text.c_str(), &line);
        EXPECT_EQ(width, Width(text));
        for (const auto& [x, y] : {std::pair{150, 3}, std::pair{-20, 40}}) {
            std::set<std::pair<int, int>> laid, drawn;
            EXPECT_EQ(glyph_draw_laid(&line, x, y, AddPixel, &laid), width);
            glyph_draw_utf8(text.c_str(), x, y, AddPixel, &drawn);
            EXPECT_EQ(laid, drawn) << text;
        }
    }
    glyph_laid_line line;
    glyph_layout_1256("\xD3\xE1\xC7\xE3", &line);
    std::set<std::pair<int, int>> laid, drawn;
    glyph_draw_laid(&line, 100, 0, AddPixel, &laid);
    glyph_draw_utf8(Utf8(U"سلام").c_str(), 100, 0, AddPixel, &drawn);
    EXPECT_EQ(laid, drawn);
    EXPECT_EQ(glyph_layout("x", nullptr), 0);
    EXPECT_EQ(glyph_draw_laid(nullptr, 0, 0, AddPixel, &laid), 0);
}

// The ink box says how far each line's ink stands out of its advance box, on either side, to the
// pixel: a tanwin before any letter, glyphs that overhang their pen, plain text.
TEST(FirmwareBox, InkBoxHoldsTheInk) {
    const std::u32string texts[] = {U"سلام دنیا", U"\u064Bسلام", U"AV 11 ۱۲ (لا)", U"\u064B", U"ب",
                                    U"",          U"   "};
    int reaching = 0;
    for (const std::u32string& t : texts) {
        const std::string text = Utf8(t);
        SCOPED_TRACE(text);
        std::set<std::pair<int, int>> ink;
        const int width = glyph_draw_utf8(text.c_str(), 200, 0, AddPixel, &ink);
        int left = -1, right = -1;
        EXPECT_EQ(glyph_ink_box(text.c_str(), &left, &right), width);
        int lo = 200 - width, hi = 200;
        for (const auto& [x, y] : ink) {
            lo = std::min(lo, x);
            hi = std::max(hi, x + 1);
            EXPECT_TRUE(y >= 0 && y < glyph_line_height()) << "the line box's height holds the ink";
        }
        EXPECT_EQ(left, 200 - width - lo);
        EXPECT_EQ(right, hi - 200);
        reaching += left > 0 || right > 0;
    }
    EXPECT_GT(reaching, 0) << "no line of the font's ink reaches out: the test sees nothing";
    int left = -1, right = -1;
    EXPECT_EQ(glyph_ink_box_1256("\xD3\xE1\xC7\xE3", &left, &right), Width(Utf8(U"سلام")));
    EXPECT_EQ(glyph_ink_box(nullptr, nullptr, nullptr), 0);
}

// The controls that steer a layout are passed over: «س»+"ab" with any of them between draws as
// without them, in UTF-8 and (the marks) in Windows-1256; the zero-width joiner still joins.
TEST(FirmwareBox, ControlsArePassedOver) {
    const std::string plain = Utf8(U"سab");
    std::set<std::pair<int, int>> expected;
    const int width = glyph_draw_utf8(plain.c_str(), 100, 0, AddPixel, &expected);
    const char32_t controls[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069,
                                 0x200E, 0x200F, 0x061C, 0xFEFF, 0x2060, 0x200B, 0x00AD, 0xFE0F};
    for (const char32_t c : controls) {
        const std::string text = Utf8(std::u32string(U"س") + c + U"a" + c + U"b" + c);
        std::set<std::pair<int, int>> drawn;
        EXPECT_EQ(glyph_draw_utf8(text.c_str(), 100, 0, AddPixel, &drawn), width) << std::hex << unsigned(c);
        EXPECT_EQ(drawn, expected) << std::hex << unsigned(c);
    }
    std::set<std::pair<int, int>> a, b;
    glyph_draw_1256("\xD3\xFD"
                    "ab\xFE",
                    100, 0, AddPixel, &a);
    glyph_draw_1256("\xD3"
                    "ab",
                    100, 0, AddPixel, &b);
    EXPECT_EQ(a, b);
    // beh before a joiner takes its initial form, and the joiner no width
    std::set<std::pair<int, int>> joined, alone, initial;
    glyph_draw_utf8(Utf8(U"ب\u200D").c_str(), 100, 0, AddPixel, &joined);
    glyph_draw_utf8(Utf8(U"ب").c_str(), 100, 0, AddPixel, &alone);
    glyph_draw_utf8(Utf8(U"بب").c_str(), 100, 0, AddPixel, &initial);
    EXPECT_NE(joined, alone);
    // the same initial form as the right-hand beh of two
    EXPECT_TRUE(std::includes(initial.begin(), initial.end(), joined.begin(), joined.end()));
    // What the above needs of a font, the non-joiner the others are read as and the joiner, every
    // font holds: of each script, of a strings file (with and without the defaults), of --letters.
    struct Font {
        const char* what;
        Script script;
        bool strings, keepDefaults, defaults;
    };
    const Font fonts[] = {{"persian", Script::Persian, false, false, true},
                          {"arabic", Script::Arabic, false, false, true},
                          {"urdu", Script::Urdu, false, false, true},
                          {"strings", Script::Arabic, true, false, true},
                          {"strings and defaults", Script::Urdu, true, true, true},
                          {"letters only", Script::Persian, false, false, false}};
    for (const Font& font : fonts) {
        ExportOptions options;
        options.script = font.script;
        options.arabicYeh = font.script == Script::Arabic;
        options.defaultCharacters = font.defaults;
        options.keepDefaultCharacters = font.keepDefaults;
        if (font.strings) {
            options.stringsPath = "ui_strings.txt";
            options.strings = {U"سلام", U"OK"};
        } else if (!font.defaults) {
            options.extraCharacters = U"Qt";
        }
        const std::u32string characters = FirmwareCharacters(options);
        EXPECT_NE(characters.find(U'\u200C'), std::u32string::npos) << font.what;
        EXPECT_NE(characters.find(U'\u200D'), std::u32string::npos) << font.what;
    }
}

} // namespace
} // namespace glyfora
