// The routines of the firmware header, compiled as C for the synthetic font of boxes, held
// against ICU: the joining forms by ICU's joining types, the order and mirroring by ubidi.

#include "export/firmware_header.h"
#include "sample_font.h"
#include "sample_layout.h"
#include "synthetic_font.h"
#include "text/joining_type.h"

#include "aa2_font.h"
#include "aa4_font.h"
#include "aa8_font.h"
#include "plsb_font.h"
#include "pmsb_font.h"
#include "rlsb_font.h"
#include "rmsb_font.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace glyfora {
namespace {

// One glyph as the routines place it or as ICU says it should stand: what it stands for, its
// form, its level.
struct Placed {
    char32_t code;
    char32_t code2;
    int form;
    int level;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X%s%04X:%d@%d", unsigned(p.code), p.code2 ? "+U+" : "",
                  unsigned(p.code2), p.form, p.level);
    return out << (p.code2 ? text : std::string(text).replace(6, 4, ""));
}

std::string ToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        char bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, UChar32(c));
        out.append(bytes, length);
    }
    return out;
}

bool Boundary(char32_t c) {
    return u_charDirection(UChar32(c)) == U_BOUNDARY_NEUTRAL;
}

// What the routines place, from the right, leaving out the boundary neutrals (ZWNJ, ZWJ).
std::vector<sample_placed> LayoutOf(const std::string& text, bool is1256 = false) {
    std::vector<sample_placed> all;
    sample_layout(
        text.c_str(), is1256, 200,
        [](const sample_placed* p, void* ctx) {
            static_cast<std::vector<sample_placed>*>(ctx)->push_back(*p);
        },
        &all);
    return all;
}

std::vector<Placed> RoutinesOrder(const std::u32string& text) {
    std::vector<Placed> out;
    for (const sample_placed& p : LayoutOf(ToUtf8(text)))
        if (!Boundary(char32_t(p.code)))
            out.push_back({char32_t(p.code), char32_t(p.code2), p.form, p.level});
    return out;
}

bool IsLigatureAlef(char32_t c) {
    return c == 0x0627 || c == 0x0622 || c == 0x0623 || c == 0x0625;
}

// The same from ICU: forms by the joining types, lam + alef as the ligature, the order, levels
// and mirrored characters of ubidi in a right-to-left paragraph.
std::vector<Placed> IcuOrder(const std::u32string& text) {
    const std::size_t n = text.size();
    std::vector<int> form(n, 4);
    std::vector<bool> hidden(n, false), ligature(n, false);
    auto joining = [&](std::size_t i) { return JoiningTypeOf(text[i]); };
    for (std::size_t i = 0; i < n; ++i) {
        const JoiningType c = joining(i);
        if (c == JoiningType::Transparent)
            continue;
        JoiningType prev = JoiningType::NonJoining, next = JoiningType::NonJoining;
        for (std::size_t j = i; j-- > 0;)
            if (joining(j) != JoiningType::Transparent) {
                prev = joining(j);
                break;
            }
        for (std::size_t j = i + 1; j < n; ++j)
            if (joining(j) != JoiningType::Transparent) {
                next = joining(j);
                break;
            }
        const bool before =
            (c == JoiningType::RightJoining || c == JoiningType::DualJoining) && JoinsAfter(prev);
        const bool after = (c == JoiningType::DualJoining || c == JoiningType::LeftJoining) &&
                           (next == JoiningType::DualJoining || next == JoiningType::RightJoining ||
                            next == JoiningType::JoinCausing);
        form[i] = before ? (after ? 2 : 3) : (after ? 1 : 4);
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (text[i] == 0x0644 && !hidden[i] && IsLigatureAlef(text[i + 1])) {
            form[i] = form[i] == 2 ? 3 : 4;
            ligature[i] = true;
            hidden[i + 1] = true;
        }

    std::u16string utf16;
    for (char32_t c : text)
        utf16 += char16_t(c); // the synthetic font is all in the basic plane
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(utf16.data()), int32_t(utf16.size()), UBIDI_RTL,
                  nullptr, &status);
    std::vector<UChar> visual(utf16.size() + 1);
    ubidi_writeReordered(bidi, visual.data(), int32_t(visual.size()), UBIDI_DO_MIRRORING, &status);
    std::vector<int32_t> map(n);
    ubidi_getVisualMap(bidi, map.data(), &status);
    std::vector<Placed> out;
    for (std::size_t v = n; v-- > 0;) { // from the right
        const std::size_t logical = std::size_t(map[v]);
        if (hidden[logical] || Boundary(text[logical]))
            continue;
        out.push_back({char32_t(visual[v]), ligature[logical] ? text[logical + 1] : 0, form[logical],
                       ubidi_getLevelAt(bidi, int32_t(logical)) % 2 ? 1 : 2});
    }
    ubidi_close(bidi);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return out;
}

TEST(FirmwareLayout, SentencesMatchIcu) {
    const std::u32string sentences[] = {
        U"سلام",
        U"لطفاً بیا",
        U"نمی\u200Cخواهم",
        U"لا الله آلا لأ لإ",
        U"بلا کلاس",
        U"۱۲٫۵٪",
        U"(۱۲)",
        U"ساعت 10:30",
        U"Qt 6",
        U"با Qt 6 بنویس",
        U"قیمت: ۲۵,۰۰۰ تومان!",
        U"«سلام» گفت.",
        U"a(b)ج",
        U"(Qt 6) سلام",
        U"ab (cd) ها",
        U"[x{y}] ب",
        U"-۱۲ و +3",
        U"1/2 یا ۳/۴",
        U"٠١٢٫٣ و ۴,۵",
        U"$12 #3 %5",
        U"ـبـ",
        U"ة ى ي ك ئ ؤ ء",
        U"  فاصله  ",
        U"A(B ج)C",
        U"؟!،؛",
        U"ب ً",
    };
    for (const std::u32string& s : sentences)
        EXPECT_EQ(RoutinesOrder(s), IcuOrder(s)) << ToUtf8(s);
}

TEST(FirmwareLayout, RandomStringsMatchIcu) {
    const std::u32string chars = SyntheticCharacters();
    // Characters come in runs of one kind, as text does, or at random over the whole font.
    const std::u32string kinds[] = {
        U"ابپتسشلمنوکگیهرزدآأإ", U"۰۱۲۳۴۵", U"0123456789", U"abcXYZ", U" .,:-+/%٪٫٬()[]{}<>«»$#",
        U"\u064B\u200C\u200D"};
    std::mt19937 random(1256);
    for (int round = 0; round < 3000; ++round) {
        std::u32string s;
        const int length = 1 + int(random() % 40);
        for (int i = 0; i < length; ++i) {
            const std::u32string& from = round % 3 == 0 ? chars : kinds[random() % std::size(kinds)];
            s += from[random() % from.size()];
        }
        ASSERT_EQ(RoutinesOrder(s), IcuOrder(s)) << ToUtf8(s);
    }
}

// A character the font lacks and every kind of invalid UTF-8 draws the hollow box, once for each
// maximal invalid part, and the valid characters around it are kept.
TEST(FirmwareLayout, UnknownAndInvalidDrawBoxes) {
    const struct {
        std::string text;
        int boxes;
        int others;
    } cases[] = {
        {"\xC4\x80", 1, 0},         // U+0100, not in the font
        {"\xF0\x9F\x98\x80", 1, 0}, // outside the basic plane, not in the font
        {"\xFF\xFE", 2, 0},         // bytes never in UTF-8
        {"\xD8", 1, 0},             // a sequence cut at the end
        {"\xE2\x82", 1, 0},         // the same, two bytes of three
        {"\xE2\x82"
         "a",
         1, 1},                         // cut, then a letter
        {"\xC0\xAF", 2, 0},             // an overlong slash
        {"\xED\xA0\x80", 3, 0},         // a surrogate
        {"\xF4\x90\x80\x80", 4, 0},     // beyond U+10FFFF
        {"\x80\xBF", 2, 0},             // continuation bytes alone
        {"\xD8\xB3\xFF\xD9\x84", 1, 2}, // seen, a bad byte, lam
    };
    for (const auto& c : cases) {
        int boxes = 0, others = 0;
        for (const sample_placed& p : LayoutOf(c.text))
            (p.code == 0 ? boxes : others) += 1;
        EXPECT_EQ(boxes, c.boxes) << c.text;
        EXPECT_EQ(others, c.others) << c.text;
    }
}

// Pixels drawn, as a set, with the width the routine returns.
struct Drawing {
    std::set<std::pair<int, int>> ink;
    int width = 0;
};

void AddPixel(int x, int y, void* ctx) {
    static_cast<std::set<std::pair<int, int>>*>(ctx)->insert({x, y});
}

const Glyph& ModelGlyph(const GlyphModel& model, const sample_placed& p) {
    std::u32string text(1, char32_t(p.code));
    if (p.code2 != 0)
        text += char32_t(p.code2);
    for (const Glyph& g : model.glyphs)
        if (g.text == text && g.form == p.form)
            return g;
    ADD_FAILURE() << "no glyph for U+" << std::hex << p.code << " form " << p.form;
    return model.glyphs.front();
}

// Every glyph's ink lands at its own place: the drawing is the union of the model's bitmaps at
// the places the layout reports, the pen moving left by the advances and kerning in 1/64 pixel,
// each glyph at its pen rounded down. Drawn to an x_right the pen starts on that pixel (the
// left end falls where it may); drawn from an x_left it starts the line's width right of it, so
// that the left end stands on that pixel.
TEST(FirmwareLayout, DrawsTheModelsBitmapsWhereThePenStands) {
    const GlyphModel model = SyntheticModel();
    const std::string text = ToUtf8(U"سلام AV 11 ۱۲ رادو لا!");
    std::set<std::pair<int, int>> drawn, drawnLeft;
    const int width = glyph_draw_utf8(text.c_str(), 200, 0, AddPixel, &drawn);
    EXPECT_EQ(glyph_draw_utf8_left(text.c_str(), 100, 0, AddPixel, &drawnLeft), width);
    const auto placed = LayoutOf(text);
    // How far the pen goes for each glyph, from the right.
    std::vector<long> advances;
    const sample_placed* last = nullptr;
    for (const sample_placed& p : placed) {
        const Glyph& g = ModelGlyph(model, p);
        long advance = g.advance64;
        if (last != nullptr && advance != 0 && last->level == p.level) {
            const Glyph& right = ModelGlyph(model, *last);
            for (const KerningPair& k : model.kerning) {
                const Glyph& a = model.glyphs[k.first];
                const Glyph& b = model.glyphs[k.second];
                if (p.level == 1 ? (&a == &right && &b == &g) : (&a == &g && &b == &right))
                    advance += k.adjust64;
            }
        }
        if (advance != 0)
            last = &p;
        advances.push_back(advance);
    }
    long width64 = 0;
    for (long a : advances)
        width64 += a;
    EXPECT_EQ(width, int((width64 + 63) / 64));
    ASSERT_NE(width64 % 64, 0) << "a line of a whole number of pixels cannot tell the edges apart";
    // The pixels of the line with the pen starting at start64; the x of each glyph.
    const auto expect = [&](long start64, std::vector<int>& xs) {
        std::set<std::pair<int, int>> expected;
        long pen = start64;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const sample_placed& p = placed[i];
            const Glyph& g = ModelGlyph(model, p);
            pen -= advances[i];
            xs.push_back(int(pen / 64) + g.left);
            EXPECT_EQ(p.y, model.ascent + g.top);
            for (int y = 0; y < g.bitmap.height; ++y)
                for (int bx = 0; bx < g.bitmap.width; ++bx)
                    if (g.bitmap.ink(bx, y))
                        expected.insert({xs.back() + bx, p.y + y});
        }
        EXPECT_EQ(pen, start64 - width64);
        return expected;
    };
    std::vector<int> xs, xsLeft;
    EXPECT_EQ(drawn, expect(200L * 64, xs));
    EXPECT_EQ(drawnLeft, expect(100L * 64 + width64, xsLeft));
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].x, xs[i]) << i;
    EXPECT_EQ(glyph_text_width(text.c_str()), width);
    EXPECT_EQ(glyph_line_height(), model.ascent + model.descent);
}

// Kerning moves the pen by the pair's adjustment: A then V reads left to right, V at the right.
TEST(FirmwareLayout, KerningBetweenNeighbours) {
    const auto kerned = LayoutOf("AV"), apart = LayoutOf("A V");
    ASSERT_EQ(kerned.size(), 2u);
    ASSERT_EQ(apart.size(), 3u);
    EXPECT_EQ(kerned[0].code, 'V');
    const GlyphModel model = SyntheticModel();
    const Glyph& a = ModelGlyph(model, kerned[1]);
    const Glyph& v = ModelGlyph(model, kerned[0]);
    const long width64 = v.advance64 + a.advance64 - 70;
    // the pen starts at the right end, x_right 200, and goes left
    EXPECT_EQ(kerned[0].x, 200 - int((v.advance64 + 63) / 64) + v.left);
    EXPECT_EQ(kerned[1].x, 200 - int((width64 + 63) / 64) + a.left);
}

void Draw(int (*draw)(const char*, int, int, void (*)(int, int, void*), void*), const std::string& text,
          Drawing& out) {
    out.width = draw(text.c_str(), 150, 3, AddPixel, &out.ink);
}

// The padded packings draw the same pixels as the dense one, each font under its own prefix.
TEST(FirmwareLayout, EveryPackingDrawsTheSame) {
    const std::string text = ToUtf8(U"(۱۲) خیلی ممنونم، Qt 6 لطفاً");
    Drawing dense, rowsLsb, rowsMsb, pagesLsb, pagesMsb;
    Draw(glyph_draw_utf8, text, dense);
    Draw(rlsb_draw_utf8, text, rowsLsb);
    Draw(rmsb_draw_utf8, text, rowsMsb);
    Draw(plsb_draw_utf8, text, pagesLsb);
    Draw(pmsb_draw_utf8, text, pagesMsb);
    EXPECT_FALSE(dense.ink.empty());
    for (const Drawing* d : {&rowsLsb, &rowsMsb, &pagesLsb, &pagesMsb}) {
        EXPECT_EQ(d->ink, dense.ink);
        EXPECT_EQ(d->width, dense.width);
    }
}

// What a drawing gave, in order: the pixels of every plot, or of every span spread out, with the
// spans' count and any span of no pixels or another alpha than a one-bit font's 255.
struct Calls {
    std::vector<std::pair<int, int>> pixels;
    int spans = 0;
    int wrong = 0;
};

void PlotCall(int x, int y, void* ctx) {
    static_cast<Calls*>(ctx)->pixels.push_back({x, y});
}

void SpanCall(int x, int y, int count, unsigned alpha, void* ctx) {
    Calls& calls = *static_cast<Calls*>(ctx);
    ++calls.spans;
    calls.wrong += count < 1 || alpha != 255;
    for (int i = 0; i < count; ++i)
        calls.pixels.push_back({x + i, y});
}

using PlotRoutine = int (*)(const char*, int, int, void (*)(int, int, void*), void*);
using SpanRoutine = int (*)(const char*, int, int, void (*)(int, int, int, unsigned, void*), void*);

// The span form covers exactly the pixels that plot gets, in the same order, a call for each run of
// ink along a glyph's row, in every packing and for Windows-1256 text too.
TEST(FirmwareLayout, SpansCoverExactlyThePlottedPixels) {
    const struct {
        const char* name;
        PlotRoutine plot;
        SpanRoutine spans;
        std::string text;
    } cases[] = {
        {"dense", glyph_draw_utf8, glyph_draw_utf8_spans, ToUtf8(U"(۱۲) خیلی ممنونم، Qt 6 لطفاً")},
        {"dense, a box and a mark", glyph_draw_utf8, glyph_draw_utf8_spans, "Ä " + ToUtf8(U"بً")},
        {"dense, Windows-1256", glyph_draw_1256, glyph_draw_1256_spans, "äãíÎæÇåã 12"},
        {"rows, low bit first", rlsb_draw_utf8, rlsb_draw_utf8_spans, ToUtf8(U"سلام AV 11 ۱۲")},
        {"rows, high bit first", rmsb_draw_utf8, rmsb_draw_utf8_spans, ToUtf8(U"سلام AV 11 ۱۲")},
        {"pages, low bit first", plsb_draw_utf8, plsb_draw_utf8_spans, ToUtf8(U"سلام AV 11 ۱۲")},
        {"pages, high bit first", pmsb_draw_utf8, pmsb_draw_utf8_spans, ToUtf8(U"سلام AV 11 ۱۲")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls plotted, spanned;
        const int width = c.plot(c.text.c_str(), 150, 3, PlotCall, &plotted);
        EXPECT_EQ(c.spans(c.text.c_str(), 150, 3, SpanCall, &spanned), width);
        EXPECT_FALSE(plotted.pixels.empty());
        EXPECT_EQ(spanned.pixels, plotted.pixels);
        EXPECT_EQ(spanned.wrong, 0);
        EXPECT_LT(spanned.spans, int(plotted.pixels.size())); // runs, not pixels
        // Without a span routine nothing is drawn, and the width is still given.
        EXPECT_EQ(c.spans(c.text.c_str(), 150, 3, nullptr, nullptr), width);
    }
}

// A box of text in the span form: the pixels plot gets, in the same order, its runs cut at the
// box's edges; one-bit and antialiased (where plot gets the spans of at least half).
TEST(FirmwareLayout, BoxSpansCoverThePlottedPixels) {
    const std::string text = ToUtf8(U"سلام دنیا، لطفاً ساعت 10:30 بیایید (۱۲) Qt 6 و بلال");
    for (int width : {30, 60, 200}) {
        SCOPED_TRACE(width);
        Calls plotted, spanned;
        const std::size_t end =
            glyph_draw_box(text.c_str(), 7, 5, width, 40, GLYPH_ELLIPSIS, PlotCall, &plotted);
        EXPECT_EQ(glyph_draw_box_spans(text.c_str(), 7, 5, width, 40, GLYPH_ELLIPSIS, SpanCall, &spanned),
                  end);
        EXPECT_FALSE(plotted.pixels.empty());
        EXPECT_EQ(spanned.pixels, plotted.pixels);
        EXPECT_EQ(spanned.wrong, 0);
        for (const auto& [x, y] : spanned.pixels) {
            EXPECT_TRUE(x >= 7 && x < 7 + width && y >= 5 && y < 45) << x << "," << y;
        }

        std::vector<std::tuple<int, int, int, unsigned>> all;
        aa4_draw_box_spans(
            text.c_str(), 7, 5, width, 40, 0,
            [](int x, int y, int count, unsigned alpha, void* ctx) {
                static_cast<std::vector<std::tuple<int, int, int, unsigned>>*>(ctx)->push_back(
                    {x, y, count, alpha});
            },
            &all);
        Calls half;
        aa4_draw_box(text.c_str(), 7, 5, width, 40, 0, PlotCall, &half);
        std::vector<std::pair<int, int>> expected;
        for (const auto& [x, y, count, alpha] : all) {
            EXPECT_TRUE(count > 0 && alpha > 0 && x >= 7 && x + count <= 7 + width);
            if (alpha >= 128)
                for (int i = 0; i < count; ++i)
                    expected.push_back({x + i, y});
        }
        EXPECT_EQ(half.pixels, expected);
    }
}

// An antialiased font's span routine draws each glyph's coverage exactly as the font holds it:
// quantised to its levels (spread evenly over 0-255), from the phase nearest the quarter of a
// pixel its pen stands in, never a span of alpha 0; plot gets the pixels of at least half.
TEST(FirmwareLayout, AntialiasedGlyphsDrawTheirCoverage) {
    const struct {
        const char* name;
        int bpp, phases;
        SpanRoutine spans;
        PlotRoutine plot;
    } fonts[] = {{"4 bits, 2 phases", 4, 2, aa4_draw_utf8_spans, aa4_draw_utf8},
                 {"2 bits", 2, 1, aa2_draw_utf8_spans, aa2_draw_utf8},
                 {"8 bits", 8, 1, aa8_draw_utf8_spans, aa8_draw_utf8}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.name);
        GlyphModel model = SyntheticModel();
        AddSyntheticCoverage(model, font.phases);
        FirmwareHeaderOptions options;
        options.bpp = font.bpp;
        const int baseline = MakeFirmwareTables(model, options).ascent;
        const int top = (1 << font.bpp) - 1, step = 255 / top;
        int glyphs = 0;
        for (const Glyph& g : model.glyphs) {
            // (a bracket alone in a right-to-left line is drawn as its mirror)
            if (g.text.size() != 1 || g.form != 4 || g.advance64 == 0 || g.bitmap.empty() ||
                u_isMirrored(UChar32(g.text[0])))
                continue;
            ++glyphs;
            const std::string text = ToUtf8(g.text);
            std::map<std::pair<int, int>, int> drawn;
            bool alphaZero = false, twice = false;
            auto spanInto = [&](int x, int y, int count, unsigned alpha) {
                alphaZero |= alpha == 0;
                for (int i = 0; i < count; ++i)
                    twice |= !drawn.insert({{x + i, y}, int(alpha)}).second;
            };
            struct Sink {
                decltype(spanInto)* f;
            } sink{&spanInto};
            font.spans(
                text.c_str(), 100, 0,
                [](int x, int y, int count, unsigned alpha, void* ctx) {
                    (*static_cast<Sink*>(ctx)->f)(x, y, count, alpha);
                },
                &sink);
            // The pen stands the advance left of column 100's left edge.
            const int pen64 = 100 * 64 - g.advance64, quarter = (pen64 & 63) >> 4;
            const int nearest = (quarter * font.phases + 2) / 4;
            const int phase = nearest % font.phases, column = (pen64 >> 6) + nearest / font.phases;
            const GlyphCoverage& c = g.coverage[std::size_t(phase)];
            std::map<std::pair<int, int>, int> expected;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int level = (c.at(x, y) * top + 127) / 255;
                    if (level > 0)
                        expected[{column + c.left + x, baseline + c.top + y}] = level * step;
                }
            EXPECT_EQ(drawn, expected) << text;
            EXPECT_FALSE(alphaZero);
            EXPECT_FALSE(twice);
            Calls plotted;
            font.plot(text.c_str(), 100, 0, PlotCall, &plotted);
            std::vector<std::pair<int, int>> half;
            for (const auto& [at, alpha] : expected)
                if (alpha >= 128)
                    half.push_back(at);
            std::sort(plotted.pixels.begin(), plotted.pixels.end());
            EXPECT_EQ(plotted.pixels, half) << text;
        }
        EXPECT_GT(glyphs, 100);
    }
}

// A line of an antialiased font: the spans of plot's pixels are those of alpha at least half, in
// the same order, and every glyph of the line is drawn.
TEST(FirmwareLayout, AntialiasedLinePlotsItsHalfCoveredSpans) {
    const std::string text = ToUtf8(U"(۱۲) خیلی ممنونم، Qt 6 لطفاً");
    const std::pair<SpanRoutine, PlotRoutine> fonts[] = {{aa4_draw_utf8_spans, aa4_draw_utf8},
                                                         {aa2_draw_utf8_spans, aa2_draw_utf8},
                                                         {aa8_draw_utf8_spans, aa8_draw_utf8}};
    for (const auto& [spans, plot] : fonts) {
        std::vector<std::tuple<int, int, int, unsigned>> all;
        const int width = spans(
            text.c_str(), 150, 3,
            [](int x, int y, int count, unsigned alpha, void* ctx) {
                static_cast<std::vector<std::tuple<int, int, int, unsigned>>*>(ctx)->push_back(
                    {x, y, count, alpha});
            },
            &all);
        Calls plotted;
        EXPECT_EQ(plot(text.c_str(), 150, 3, PlotCall, &plotted), width);
        std::vector<std::pair<int, int>> half;
        for (const auto& [x, y, count, alpha] : all)
            if (alpha >= 128)
                for (int i = 0; i < count; ++i)
                    half.push_back({x + i, y});
        EXPECT_GT(all.size(), 100u);
        EXPECT_EQ(plotted.pixels, half);
    }
}

// Windows-1256 text draws as its UTF-8 spelling, byte 0xED as Persian yeh.
TEST(FirmwareLayout, Windows1256DrawsAsUtf8) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"\xD3\xE1\xC7\xE3", U"سلام"},
        {"\xDD\xC7\xD1\xD3\xED", U"فارسی"},
        {"\xE4\xE3\xED\x9D\xCE\xE6\xC7\xE5\xE3", U"نمی\u200Cخواهم"},
        {"\xE1\xC7 12", U"لا 12"},
        {"\x81\x8D\x8E\x90\x98", U"پچژگک"},
    };
    for (const auto& [bytes, text] : cases) {
        Drawing a, b;
        Draw(glyph_draw_1256, bytes, a);
        Draw(glyph_draw_utf8, ToUtf8(text), b);
        EXPECT_EQ(a.ink, b.ink) << ToUtf8(text);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(glyph_text_width_1256(bytes.c_str()), b.width);
    }
}

// The routines of the earlier C output keep working on Windows-1256 codes.
TEST(FirmwareLayout, CodeAndFormRoutines) {
    glyph_pair pairs[8];
    ASSERT_EQ(glyph_shape("\xD3\xE1\xC7\xE3", pairs, 8), 4u);
    const int forms[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pairs[i].form, forms[i]);
    EXPECT_EQ(glyph_shape("\xD3\xE1\xC7\xE3", pairs, 2), 4u); // counts what did not fit
    EXPECT_EQ(glyph_shape(nullptr, pairs, 8), 0u);            // as the line routines take NULL
    // Digits and lam + alef stay in the order of the text, as the manual says.
    ASSERT_EQ(glyph_shape("\xE1\xC7 12", pairs, 8), 5u);
    const unsigned char codes[] = {0xE1, 0xC7, ' ', '1', '2'};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pairs[i].code, codes[i]) << i;
    EXPECT_EQ(pairs[0].form, 1);                // lam before alef, as a letter
    EXPECT_EQ(glyph_form(0, 0xC7, 0), 4);       // alef alone
    EXPECT_EQ(glyph_form(0xC8, 0xC7, 0), 3);    // after beh
    EXPECT_EQ(glyph_form(0xC7, 0xC8, 0xC8), 1); // beh after alef, before beh
    EXPECT_EQ(glyph_form(0xC8, 0xF0, 0xC8), 4); // a mark has one form
    EXPECT_EQ(glyph_form(0x9D, 0xC8, 0xC8), 1); // ZWNJ before beh breaks the joining

    const GlyphModel model = SyntheticModel();
    const struct {
        unsigned char code;
        int form;
        char32_t character;
        int drawnForm;
    } cases[] = {{0xE1, 2, U'ل', 2}, {0xC7, 1, U'ا', 4}, {0xC7, 2, U'ا', 3},
                 {0xED, 1, U'ی', 1}, {0x31, 3, U'1', 4}, {0x8E, 4, U'ژ', 4}};
    for (const auto& c : cases) {
        const unsigned char* b = glyph_bitmap(c.code, c.form);
        ASSERT_NE(b, nullptr);
        const Glyph* g = nullptr;
        for (const Glyph& m : model.glyphs)
            if (m.text == std::u32string(1, c.character) && m.form == c.drawnForm)
                g = &m;
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(glyph_bitmap_width(b), g->bitmap.width);
        ASSERT_EQ(glyph_bitmap_height(b), g->bitmap.height);
        for (int y = -1; y <= g->bitmap.height; ++y)
            for (int x = -1; x <= g->bitmap.width; ++x)
                EXPECT_EQ(glyph_pixel(b, x, y) != 0, g->bitmap.ink(x, y))
                    << int(c.code) << " " << x << "," << y;
    }
    EXPECT_EQ(glyph_bitmap(0xC0, 4), nullptr); // a code the font does not hold
    EXPECT_EQ(glyph_bitmap(0, 4), nullptr);
}

// A line longer than the fixed stack holds is cut at GLYPH_MAX_LINE characters, by default 200
// on a computer.
TEST(FirmwareLayout, LongLineIsCut) {
    const std::string line(300, 'a');
    EXPECT_EQ(LayoutOf(line).size(), 200u);
    EXPECT_EQ(LayoutOf(line.substr(0, 199)).size(), 199u);
}

} // namespace
} // namespace glyfora
