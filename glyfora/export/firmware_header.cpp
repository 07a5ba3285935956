#include "firmware_header.h"

#include "firmware/firmware_text.h"

#include "text/joining_type.h"
#include "text/windows1256.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>

namespace glyfora {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr std::array<char32_t, 4> kLigatureAlefs{0x0627, 0x0622, 0x0623, 0x0625};

// The routines' bidirectional classes, as numbered in font_impl.c.
enum BidiClass { L, R, AL, EN, AN, ES, ET, CS, NSM, BN, B, S, WS, ON };

int BidiClassOf(char32_t c) {
    switch (u_charDirection(UChar32(c))) {
    case U_LEFT_TO_RIGHT:
        return L;
    case U_RIGHT_TO_LEFT:
        return R;
    case U_RIGHT_TO_LEFT_ARABIC:
        return AL;
    case U_EUROPEAN_NUMBER:
        return EN;
    case U_ARABIC_NUMBER:
        return AN;
    case U_EUROPEAN_NUMBER_SEPARATOR:
        return ES;
    case U_EUROPEAN_NUMBER_TERMINATOR:
        return ET;
    case U_COMMON_NUMBER_SEPARATOR:
        return CS;
    case U_DIR_NON_SPACING_MARK:
        return NSM;
    case U_BLOCK_SEPARATOR:
        return B;
    case U_SEGMENT_SEPARATOR:
        return S;
    case U_WHITE_SPACE_NEUTRAL:
        return WS;
    case U_OTHER_NEUTRAL:
        return ON;
    default: // boundary neutrals, and the embedding and isolate controls the routines pass over
        return BN;
    }
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// "U+0628 ب", the character itself only where it shows and cannot end a comment.
std::string Name(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        if (!out.empty())
            out += ' ';
        out += code;
        const bool shows =
            (c >= 0xA0 && u_isgraph(UChar32(c)) && u_charType(UChar32(c)) != U_NON_SPACING_MARK) ||
            (c < 0x80 && std::isalnum(int(c)));
        if (shows)
            out += ' ' + Utf8(c);
    }
    return out;
}

const char* FormName(int form) {
    static const char* const names[] = {"initial", "medial", "final", "isolated"};
    return form >= 1 && form <= 4 ? names[form - 1] : "isolated";
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

bool IdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every name that starts with glyph_ or GLYPH_ takes the prefix instead.
std::string WithPrefix(const std::string& text, const std::string& prefix) {
    const std::string upper = Upper(prefix);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const bool start = i == 0 || !IdentifierChar(text[i - 1]);
        if (start && text.compare(i, 6, "glyph_") == 0) {
            out += prefix;
            i += 5;
        } else if (start && text.compare(i, 6, "GLYPH_") == 0) {
            out += upper;
            i += 5;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// One table of the header and its size on an 8-bit chip.
struct Table {
    std::string type; // the C type of an element
    int elementBytes = 1;
    std::string name;
    std::vector<long> values;
    std::map<std::size_t, std::string> comments; // before the element of that index
};

struct Tables {
    std::vector<std::string> defines; // "NAME value"
    std::vector<Table> tables;
    std::size_t characters = 0;
    std::size_t bytes() const {
        std::size_t total = 0;
        for (const Table& t : tables)
            total += std::max<std::size_t>(1, t.values.size()) * std::size_t(t.elementBytes);
        return total;
    }
};

// Comments before one element follow each other.
void AddComment(std::map<std::size_t, std::string>& comments, std::size_t index, const std::string& text) {
    std::string& at = comments[index];
    at += (at.empty() ? "" : "\n     * ") + text;
}

struct Kept {
    const Glyph* glyph;
    std::size_t modelIndex;
};

std::vector<std::uint8_t> Packed(const GlyphBitmap& bitmap, const std::optional<Packing>& packing) {
    const int w = bitmap.width, h = bitmap.height;
    std::vector<std::uint8_t> out{std::uint8_t(w), std::uint8_t(h)};
    if (!packing) {
        out.resize(2 + std::size_t((w * h + 7) / 8), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bitmap.ink(x, y)) {
                    const std::size_t bit = std::size_t(y * w + x);
                    out[2 + bit / 8] |= std::uint8_t(1u << (bit % 8));
                }
        return out;
    }
    const bool rows = *packing == Packing::RowsLsb || *packing == Packing::RowsMsb;
    const bool msb = *packing == Packing::RowsMsb || *packing == Packing::PagesMsb;
    if (rows) {
        const int stride = (w + 7) / 8;
        out.resize(2 + std::size_t(h * stride), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bitmap.ink(x, y))
                    out[2 + std::size_t(y * stride + x / 8)] |= std::uint8_t(1u << (msb ? 7 - x % 8 : x % 8));
        return out;
    }
    out.resize(2 + std::size_t(w * ((h + 7) / 8)), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bitmap.ink(x, y))
                out[2 + std::size_t((y / 8) * w + x)] |= std::uint8_t(1u << (msb ? 7 - y % 8 : y % 8));
    return out;
}

int PackingNumber(const std::optional<Packing>& packing) {
    if (!packing)
        return 0;
    switch (*packing) {
    case Packing::RowsMsb:
        return 2;
    case Packing::PagesLsb:
        return 3;
    case Packing::PagesMsb:
        return 4;
    case Packing::RowsLsb:
        break;
    }
    return 1;
}

Tables BuildTables(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    // The characters with their glyphs by form, and the ligatures by their alef.
    std::map<char32_t, std::array<const Kept*, 4>> chars;
    std::map<char32_t, std::array<const Kept*, 2>> ligatures; // standing alone, joined before
    std::vector<Kept> kept;
    kept.reserve(model.glyphs.size());
    for (std::size_t i = 0; i < model.glyphs.size(); ++i)
        kept.push_back({&model.glyphs[i], i});
    for (const Kept& k : kept) {
        const Glyph& g = *k.glyph;
        const int form = g.form >= 1 && g.form <= 4 ? g.form : 4;
        if (g.text.size() == 1) {
            auto& byForm = chars[g.text[0]];
            if (byForm[std::size_t(form - 1)] == nullptr)
                byForm[std::size_t(form - 1)] = &k;
        } else if (g.text.size() == 2 && g.text[0] == kLam &&
                   std::find(kLigatureAlefs.begin(), kLigatureAlefs.end(), g.text[1]) !=
                       kLigatureAlefs.end()) {
            auto& byForm = ligatures[g.text[1]];
            if (byForm[form == 3 ? 1 : 0] == nullptr)
                byForm[form == 3 ? 1 : 0] = &k;
        } else {
            throw FirmwareHeaderError("a glyph for \"" + Name(g.text) +
                                      "\" is neither one character nor lam with alef");
        }
    }
    // A ligature needs lam; its alef, where the font has no glyph of its own for it, is still a
    // character, which only ends the ligature and stands alone as the hollow box.
    if (!chars.count(kLam))
        ligatures.clear();
    for (const auto& [alef, byForm] : ligatures)
        chars.try_emplace(alef);
    if (chars.empty())
        throw FirmwareHeaderError("the font holds no characters");

    const bool wideChars = chars.size() > 254;
    std::vector<const Kept*> order; // the glyphs as the header numbers them
    std::map<char32_t, std::size_t> charIndex;
    for (const auto& [code, byForm] : chars) {
        charIndex[code] = charIndex.size();
        for (const Kept* k : byForm)
            if (k != nullptr)
                order.push_back(k);
    }
    for (const auto& [alef, byForm] : ligatures)
        for (const Kept* k : byForm)
            if (k != nullptr)
                order.push_back(k);
    // Last, the hollow box that stands for what the font does not hold.
    const int boxHeight = std::max(3, model.pixelSize / 2), boxWidth = std::max(3, model.pixelSize / 3);
    Glyph box;
    box.bitmap.width = boxWidth;
    box.bitmap.height = boxHeight;
    box.bitmap.pixels.assign(std::size_t(boxWidth * boxHeight), 0);
    for (int y = 0; y < boxHeight; ++y)
        for (int x = 0; x < boxWidth; ++x)
            box.bitmap.pixels[std::size_t(y * boxWidth + x)] =
                y == 0 || x == 0 || y == boxHeight - 1 || x == boxWidth - 1;
    box.left = 1;
    box.top = -boxHeight;
    box.advance64 = (boxWidth + 2) * 64;
    const Kept boxKept{&box, model.glyphs.size()};
    order.push_back(&boxKept);
    const bool wideGlyphs = order.size() > 254;
    const long noChar = wideChars ? 0xFFFF : 0xFF;
    std::map<std::size_t, long> glyphOf; // model index to header index
    for (std::size_t i = 0; i < order.size(); ++i)
        glyphOf[order[i]->modelIndex] = long(i);

    const bool wideCodes = chars.rbegin()->first > 0xFFFF;
    const std::string charType = wideChars ? "unsigned short" : "unsigned char";
    const std::string glyphType = wideGlyphs ? "unsigned short" : "unsigned char";
    const int charBytes = wideChars ? 2 : 1, glyphBytes = wideGlyphs ? 2 : 1;

    Tables t;
    t.tables.reserve(24); // the references below stay valid
    auto table = [&](std::string type, int bytes, std::string name) -> Table& {
        t.tables.push_back({std::move(type), bytes, std::move(name), {}, {}});
        return t.tables.back();
    };
    Table& codes = table(wideCodes ? "unsigned long" : "unsigned short", wideCodes ? 4 : 2, "glyph__codes");
    Table& classes = table("unsigned char", 1, "glyph__classes");
    Table& first = table(glyphType, glyphBytes, "glyph__first");
    Table& oddChar = table(charType, charBytes, "glyph__odd_char");
    Table& oddForms = table("unsigned char", 1, "glyph__odd_forms");
    std::size_t glyphCount = 0;
    for (const auto& [code, byForm] : chars) {
        const std::size_t ci = codes.values.size();
        codes.comments[ci] = Name({code});
        codes.values.push_back(long(code));
        const JoiningType joining = JoiningTypeOf(code);
        int mask = 0;
        for (int f = 0; f < 4; ++f)
            if (byForm[std::size_t(f)] != nullptr)
                mask |= 1 << f;
        const int usual = joining == JoiningType::DualJoining    ? 15
                          : joining == JoiningType::RightJoining ? 12
                                                                 : 8;
        classes.values.push_back(BidiClassOf(code) | int(joining) << 4 | (mask != usual ? 128 : 0));
        if (mask != usual) {
            oddChar.values.push_back(long(ci));
            oddForms.values.push_back(mask);
        }
        if (ci % 8 == 0)
            first.values.push_back(long(glyphCount));
        glyphCount += std::size_t(__builtin_popcount(unsigned(mask)));
    }

    Table& ligAlef = table(charType, charBytes, "glyph__lig_alef");
    Table& ligGlyph = table(glyphType, glyphBytes, "glyph__lig_glyph");
    for (const auto& [alef, byForm] : ligatures) {
        ligAlef.values.push_back(long(charIndex[alef]));
        // a form the font lacks is drawn as the other one
        const Kept* alone = byForm[0] != nullptr ? byForm[0] : byForm[1];
        const Kept* joined = byForm[1] != nullptr ? byForm[1] : byForm[0];
        ligGlyph.values.push_back(glyphOf[alone->modelIndex]);
        ligGlyph.values.push_back(glyphOf[joined->modelIndex]);
    }

    Table& mirrorOf = table(charType, charBytes, "glyph__mirror_of");
    Table& mirrorTo = table(charType, charBytes, "glyph__mirror_to");
    Table& mirrorKind = table("unsigned char", 1, "glyph__mirror_kind");
    for (const auto& [code, byForm] : chars) {
        if (!u_isMirrored(UChar32(code)))
            continue;
        const char32_t mirror = char32_t(u_charMirror(UChar32(code)));
        const auto found = charIndex.find(mirror);
        const int bracket = u_getIntPropertyValue(UChar32(code), UCHAR_BIDI_PAIRED_BRACKET_TYPE);
        mirrorOf.values.push_back(long(charIndex[code]));
        mirrorTo.values.push_back(found != charIndex.end() ? long(found->second) : noChar);
        mirrorKind.values.push_back(bracket == U_BPT_OPEN ? 1 : bracket == U_BPT_CLOSE ? 2 : 0);
    }

    std::vector<std::tuple<long, long, long>> kerns;
    for (const KerningPair& p : model.kerning) {
        const auto a = glyphOf.find(p.first), b = glyphOf.find(p.second);
        if (a == glyphOf.end() || b == glyphOf.end() || p.adjust64 == 0)
            continue;
        if (p.adjust64 < -32768 || p.adjust64 > 32767)
            throw FirmwareHeaderError("a kerning adjustment of " + std::to_string(p.adjust64) +
                                      "/64 pixel does not fit its table");
        kerns.emplace_back(a->second, b->second, p.adjust64);
    }
    std::sort(kerns.begin(), kerns.end());
    kerns.erase(std::unique(kerns.begin(), kerns.end(),
                            [](const auto& x, const auto& y) {
                                return std::get<0>(x) == std::get<0>(y) && std::get<1>(x) == std::get<1>(y);
                            }),
                kerns.end());
    Table& kernFirst = table(glyphType, glyphBytes, "glyph__kern_first");
    Table& kernSecond = table(glyphType, glyphBytes, "glyph__kern_second");
    Table& kernAdjust = table("unsigned short", 2, "glyph__kern_adjust");
    for (const auto& [a, b, adjust] : kerns) {
        kernFirst.values.push_back(a);
        kernSecond.values.push_back(b);
        kernAdjust.values.push_back(adjust & 0xFFFF);
    }

    Table& codes1256 = table("unsigned char", 1, "glyph__codes1256");
    Table& chars1256 = table(charType, charBytes, "glyph__chars1256");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t u = byte == 0xED ? model.yehFor0xED : char32_t(Windows1256ToUtf16(char(byte))[0]);
        const auto found = charIndex.find(u);
        if (found == charIndex.end())
            continue;
        codes1256.values.push_back(byte);
        chars1256.values.push_back(long(found->second));
    }

    // The records: each field as wide as its largest value needs.
    auto bitsFor = [](long range) {
        int bits = 0;
        while (bits < 16 && (1L << bits) <= range)
            ++bits;
        return bits;
    };
    long leftMin = 0, leftMax = 0, topMin = 0, topMax = 0, widthMax = 0, heightMax = 0, advanceMax = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Glyph& g = *order[i]->glyph;
        const std::string what = Name(g.text) + ", " + FormName(g.form);
        if (g.bitmap.width > 255 || g.bitmap.height > 255 || g.bitmap.width < 0 || g.bitmap.height < 0)
            throw FirmwareHeaderError("the glyph of " + what + " is larger than 255 pixels");
        if (g.left < -128 || g.left > 127 || g.top < -128 || g.top > 127)
            throw FirmwareHeaderError("the glyph of " + what + " stands too far from its pen position");
        if (g.advance64 < 0 || g.advance64 > 0xFFFF)
            throw FirmwareHeaderError("the advance of " + what + " does not fit its table");
        leftMin = std::min<long>(leftMin, g.left);
        leftMax = std::max<long>(leftMax, g.left);
        topMin = std::min<long>(topMin, g.top);
        topMax = std::max<long>(topMax, g.top);
        widthMax = std::max<long>(widthMax, g.bitmap.empty() ? 0 : g.bitmap.width);
        heightMax = std::max<long>(heightMax, g.bitmap.empty() ? 0 : g.bitmap.height);
        advanceMax = std::max<long>(advanceMax, g.advance64);
    }
    const int advanceBits = bitsFor(advanceMax), widthBits = bitsFor(widthMax),
              heightBits = bitsFor(heightMax), leftBits = bitsFor(leftMax - leftMin),
              topBits = bitsFor(topMax - topMin);
    const int recordBits = advanceBits + widthBits + heightBits + leftBits + topBits;

    std::vector<bool> recordStream;
    std::vector<bool> pixelBits; // the dense packing
    Table& records = table("unsigned char", 1, "glyph__records");
    Table& at = table("unsigned long", 4, "glyph__bitmap_at");
    Table bitmaps{"unsigned char", 1, "glyph__bitmaps", {}, {}};
    auto put = [](std::vector<bool>& bits, long value, int count) {
        for (int b = 0; b < count; ++b)
            bits.push_back((value >> b) & 1);
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Glyph& g = *order[i]->glyph;
        const std::string what = g.text.empty() ? "the hollow box" : Name(g.text) + ", " + FormName(g.form);
        const GlyphBitmap empty;
        const GlyphBitmap& bitmap = g.bitmap.empty() ? empty : g.bitmap;
        put(recordStream, g.advance64, advanceBits);
        put(recordStream, bitmap.width, widthBits);
        put(recordStream, bitmap.height, heightBits);
        put(recordStream, g.left - leftMin, leftBits);
        put(recordStream, g.top - topMin, topBits);
        if (i % 8 == 0)
            at.values.push_back(long(options.packing ? bitmaps.values.size() : pixelBits.size()));
        std::string art = std::to_string(i) + ": " + what + ", " + std::to_string(bitmap.width) + " x " +
                          std::to_string(bitmap.height) + ", left " + std::to_string(g.left) + ", top " +
                          std::to_string(g.top) + ", advance " + std::to_string(g.advance64) + "/64";
        for (int y = 0; y < bitmap.height; ++y) {
            art += "\n     * ";
            for (int x = 0; x < bitmap.width; ++x)
                art += bitmap.ink(x, y) ? '#' : '.';
        }
        if (options.packing) {
            bitmaps.comments[bitmaps.values.size()] = art;
            const std::vector<std::uint8_t> packed = Packed(bitmap, options.packing);
            for (std::size_t b = 2; b < packed.size(); ++b)
                bitmaps.values.push_back(packed[b]);
        } else {
            AddComment(bitmaps.comments, pixelBits.size() / 8, art);
            for (int y = 0; y < bitmap.height; ++y)
                for (int x = 0; x < bitmap.width; ++x)
                    pixelBits.push_back(bitmap.ink(x, y));
        }
    }
    auto bytesOf = [](const std::vector<bool>& bits, std::vector<long>& out) {
        for (std::size_t b = 0; b < bits.size(); b += 8) {
            long byte = 0;
            for (std::size_t k = 0; k < 8 && b + k < bits.size(); ++k)
                byte |= long(bits[b + k]) << k;
            out.push_back(byte);
        }
    };
    bytesOf(recordStream, records.values);
    // Two bytes more, as a field is read three bytes at a time, and at least one for each glyph,
    // as a glyph's bitmap is known by its place in the records.
    records.values.resize(std::max(records.values.size() + 2, order.size()), 0);
    if (!options.packing) {
        // A glyph without ink at the end is told of before the last byte.
        std::map<std::size_t, std::string> comments;
        const std::size_t last = std::max<std::size_t>(1, (pixelBits.size() + 7) / 8) - 1;
        for (const auto& [index, text] : bitmaps.comments)
            AddComment(comments, std::min(index, last), text);
        bitmaps.comments = comments;
        bytesOf(pixelBits, bitmaps.values);
        bitmaps.values.push_back(0); // read, never drawn, after the last pixel
    }
    const long lastStart = at.values.empty() ? 0 : at.values.back();
    const bool wideOffsets = lastStart > 0xFFFF;
    // Bit positions in the records and the dense bitmaps, in 16 bits where they fit.
    const bool bitIndexWide =
        recordStream.size() + 16 > 0xFFFF || pixelBits.size() + 16 > 0xFFFF || bitmaps.values.size() > 0xFFFF;
    at.type = wideOffsets ? "unsigned long" : "unsigned short";
    at.elementBytes = wideOffsets ? 4 : 2;
    t.tables.push_back(std::move(bitmaps));

    const long lam = charIndex.count(kLam) ? long(charIndex[kLam]) : noChar;
    auto read = [](int bytes) {
        return bytes == 1 ? "GLYPH__READ8(p)" : bytes == 2 ? "GLYPH__READ16(p)" : "GLYPH__READ32(p)";
    };
    t.defines = {
        "GLYPH__PACKING " + std::to_string(PackingNumber(options.packing)),
        "GLYPH__ASCENT " + std::to_string(std::max(model.ascent, boxHeight)), // the box fits the line too
        "GLYPH__DESCENT " + std::to_string(model.descent),
        "GLYPH__CHARS " + std::to_string(chars.size()),
        "GLYPH__ODD_CHARS " + std::to_string(oddChar.values.size()),
        "GLYPH__RECORD_BITS " + std::to_string(recordBits),
        "GLYPH__ADVANCE_BITS " + std::to_string(advanceBits),
        "GLYPH__WIDTH_BITS " + std::to_string(widthBits),
        "GLYPH__HEIGHT_BITS " + std::to_string(heightBits),
        "GLYPH__LEFT_BITS " + std::to_string(leftBits),
        "GLYPH__TOP_BITS " + std::to_string(topBits),
        "GLYPH__LEFT_MIN (" + std::to_string(leftMin) + ")",
        "GLYPH__TOP_MIN (" + std::to_string(topMin) + ")",
        "GLYPH__GLYPHS " + std::to_string(order.size()),
        "GLYPH__LIGATURES " + std::to_string(ligatures.size()),
        "GLYPH__MIRRORS " + std::to_string(mirrorOf.values.size()),
        "GLYPH__KERNS " + std::to_string(kerns.size()),
        "GLYPH__CODES1256 " + std::to_string(codes1256.values.size()),
        "GLYPH__BOX_GLYPH " + std::to_string(order.size() - 1),
        "GLYPH__NO_CHAR ((glyph__char_t)" + std::to_string(noChar) + ")",
        "GLYPH__LAM ((glyph__char_t)" + std::to_string(lam) + ")",
        "GLYPH__YEH " + std::to_string(unsigned(model.yehFor0xED)) + "u",
        std::string("GLYPH__READ_CODE(p) ") + read(codes.elementBytes),
        std::string("GLYPH__READ_CHAR(p) ") + read(charBytes),
        std::string("GLYPH__READ_GLYPH(p) ") + read(glyphBytes),
        std::string("GLYPH__READ_OFFSET(p) ") + read(wideOffsets ? 4 : 2),
        "typedef " + charType + " glyph__char_t;",
        std::string("typedef ") + (wideCodes ? "unsigned long" : "unsigned") + " glyph__code_t;",
        std::string("typedef ") + (bitIndexWide ? "unsigned long" : "unsigned") + " glyph__bit_t;",
        "typedef " + glyphType + " glyph__glyph_t;",
    };
    t.characters = chars.size();
    return t;
}

void AppendTable(std::string& out, const Table& table) {
    out += "static const " + table.type + " " + table.name + "[] GLYPH__MEM = {";
    if (table.values.empty()) {
        out += "0}; /* empty */\n";
        return;
    }
    std::size_t onLine = 16;
    for (std::size_t i = 0; i < table.values.size(); ++i) {
        const auto comment = table.comments.find(i);
        if (comment != table.comments.end()) {
            out += "\n    /* " + comment->second + " */";
            onLine = 16;
        }
        if (onLine == 16) {
            out += "\n   ";
            onLine = 0;
        }
        out += ' ' + std::to_string(table.values[i]) + ',';
        ++onLine;
    }
    out += "\n};\n";
}

} // namespace

std::string FirmwareHeaderText(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    const Tables tables = BuildTables(model, options);
    std::string out = "/* " + model.family + " at " + std::to_string(model.pixelSize) + " px" +
                      (model.bold ? " bold" : "") +
                      ", made by glyfora-export: " + std::to_string(tables.characters) + " characters, " +
                      std::to_string(tables.bytes()) + " bytes of tables. */\n";
    out += kFirmwareFontApi;
    out += "\n#if defined(GLYPH_IMPLEMENTATION) && !defined(GLYPH__IMPLEMENTED)\n"
           "#define GLYPH__IMPLEMENTED\n\n"
           "/* The font's tables; what each holds is told before the routines below. */\n";
    for (const std::string& d : tables.defines)
        out += d.rfind("typedef", 0) == 0 ? d + "\n" : "#define " + d + "\n";
    out += '\n';
    for (const Table& table : tables.tables)
        AppendTable(out, table);
    out += '\n';
    out += kFirmwareFontImpl;
    out += "\n#endif /* GLYPH_IMPLEMENTATION */\n";
    return WithPrefix(out, options.prefix);
}

std::size_t FirmwareDataBytes(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    return BuildTables(model, options).bytes();
}

} // namespace glyfora
