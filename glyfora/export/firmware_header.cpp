/*
 * Turns a glyph model into the text of a C header: static tables, the numbers that describe them
 * and the routines that read them. GlyphOrder first gives the characters and glyphs their numbers;
 * the Add functions then fill the tables of one FirmwareTables with those numbers, relying on the
 * element types, the missing-character value and the yeh that MakeFirmwareTables sets before
 * calling them. FirmwareHeaderText writes the finished tables out and renames everything to the
 * font's prefix last. A size, place or adjustment that its table cannot hold ends the work with a
 * FirmwareHeaderError.
 */
#include "firmware_header.h"

#include "coverage_code.h"

#include "firmware/firmware_text.h"

#include "text/joining_type.h"
#include "text/windows1256.h"

#include <QString>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace glyfora {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr std::array<char32_t, 4> kLigatureAlefs{0x0627, 0x0622, 0x0623, 0x0625};

// The routines' bidirectional classes, as numbered in font_impl.c.
enum BidiClass { L, R, AL, EN, AN, ES, ET, CS, NSM, BN, B, S, WS, ON };

// These numbers go into the header's classes table, where four bits hold the fourteen of them, 0
// to 13; reordering the enum would change what the routines read.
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

// "U+0628 ب", the character itself only where it shows and cannot end a comment.
std::string Name(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        // Room for U+, the at most eight hexadecimal digits of a 32-bit value and the closing
        // zero.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        if (!out.empty())
            out += ' ';
        out += code;
        // Below 0x80 only letters and digits show, so neither * nor / can get into the comment
        // around the name. Non-spacing marks are given by code alone, as they would be drawn on
        // the space before them. Lam with alef comes out as U+0644 ل U+0627 ا.
        const bool shows =
            (c >= 0xA0 && u_isgraph(UChar32(c)) && u_charType(UChar32(c)) != U_NON_SPACING_MARK) ||
            (c < 0x80 && std::isalnum(int(c)));
        if (shows) {
            char utf8[U8_MAX_LENGTH];
            std::size_t length = 0;
            // This macro checks nothing, but u_isgraph turns down surrogates and unassigned
            // values, so what arrives here encodes in at most four bytes.
            U8_APPEND_UNSAFE(utf8, length, UChar32(c));
            out += ' ';
            out.append(utf8, length);
        }
    }
    return out;
}

// A form outside 1 to 4 counts as isolated, as it does in GlyphOrder, so the titles agree with the
// slots.
const char* FormName(int form) {
    static const char* const names[] = {"initial", "medial", "final", "isolated"};
    return form >= 1 && form <= 4 ? names[form - 1] : "isolated";
}

// Changes ASCII letters alone, whatever the locale, since the result has to serve in C macro
// names.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

bool IdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Comments before one element follow each other.
void AddComment(std::map<std::size_t, std::string>& comments, std::size_t index, const std::string& text) {
    // The lookup makes an empty entry for a new index, so the first text stands alone and later
    // ones go on a fresh line of the same C comment.
    std::string& at = comments[index];
    at += (at.empty() ? "" : "\n     * ") + text;
}

// Any size but 1 or 2 becomes unsigned long, which FirmwareTable::elementBytes counts as 4 bytes.
// The two functions must agree on these names, as a table keeps only the name of its type.
std::string ElementType(std::size_t bytes) {
    return bytes == 1 ? "unsigned char" : bytes == 2 ? "unsigned short" : "unsigned long";
}

// The values and their comments start empty. Where several tables belong together, the first
// describes them all and the others pass an empty description, for which AppendTable writes no
// comment.
FirmwareTable Table(std::string name, std::string type, std::string description) {
    return {std::move(name), std::move(type), std::move(description), {}, {}};
}

// The hollow box that stands for what the font does not hold.
Glyph HollowBox(int pixelSize) {
    // At least 3 by 3, so a blank middle remains inside the outline. At 16 px the box is 8 rows by
    // 5 columns; left 1 and an advance of 7 pixels (448/64) leave a blank column on each side, and
    // top -8 sets its last row just above the baseline.
    const int height = std::max(3, pixelSize / 2), width = std::max(3, pixelSize / 3);
    Glyph box;
    box.bitmap.width = width;
    box.bitmap.height = height;
    box.bitmap.pixels.assign(std::size_t(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            box.bitmap.pixels[std::size_t(y * width + x)] =
                y == 0 || x == 0 || y == height - 1 || x == width - 1;
    box.left = 1;
    box.top = -height;
    box.advance64 = (width + 2) * 64;
    return box;
}

// The model's characters and glyphs as the header numbers them: the characters by code point,
// each with its glyph for each form it holds; then the ligatures' glyphs, then the hollow box.
struct GlyphOrder {
    explicit GlyphOrder(const GlyphModel& model);
    // glyphs and glyphIndex hold the address of this object's own box, which a copy would leave
    // pointing at the old object. The other pointers lead into the model, which must outlive the
    // order and keep its vectors unchanged.
    GlyphOrder(const GlyphOrder&) = delete;
    GlyphOrder& operator=(const GlyphOrder&) = delete;

    // Form f sits in slot f - 1; a null slot is a form the font lacks.
    std::map<char32_t, std::array<const Glyph*, 4>> chars;
    std::map<char32_t, std::array<const Glyph*, 2>> ligatures; // by alef: standing alone, joined before
    std::map<char32_t, long> charIndex;
    std::vector<const Glyph*> glyphs;
    // Keyed by address, so kerning and mark entries find a number from the model's glyph itself; a
    // glyph that got no number is not found, and its entries are left out.
    std::map<const Glyph*, long> glyphIndex;
    Glyph box;
    std::vector<long> stringGlyphIndex; // of each of the model's string glyphs
};

// The advance is not compared: a laid-out string places each glyph by its own string_right and
// string_dy, so a difference there does not show.
bool SameGlyph(const Glyph& a, const Glyph& b) {
    return a.left == b.left && a.top == b.top && a.bitmap.width == b.bitmap.width &&
           a.bitmap.height == b.bitmap.height && a.bitmap.pixels == b.bitmap.pixels;
}

GlyphOrder::GlyphOrder(const GlyphModel& model) : box(HollowBox(model.pixelSize)) {
    for (const Glyph& g : model.glyphs) {
        const int form = g.form >= 1 && g.form <= 4 ? g.form : 4;
        const bool ligature =
            g.text.size() == 2 && g.text[0] == kLam &&
            std::find(kLigatureAlefs.begin(), kLigatureAlefs.end(), g.text[1]) != kLigatureAlefs.end();
        // Indexing the maps makes the entry with all its slots null when it is new. For a ligature
        // only form 3, final, counts as joined to the letter before; the other forms share the
        // slot for standing alone.
        const Glyph** slot = g.text.size() == 1 ? &chars[g.text[0]][std::size_t(form - 1)]
                             : ligature         ? &ligatures[g.text[1]][form == 3 ? 1 : 0]
                                                : nullptr;
        if (slot == nullptr)
            throw FirmwareHeaderError("a glyph for \"" + Name(g.text) +
                                      "\" is neither one character nor lam with alef");
        // The first glyph for a slot wins. A later one gets no number, so its kerning pairs and
        // mark placements are passed over too.
        if (*slot == nullptr)
            *slot = &g;
    }
    // A ligature needs lam; its alef, where the font has no glyph of its own for it, is still a
    // character, which only ends the ligature and stands alone as the hollow box.
    if (!chars.count(kLam))
        ligatures.clear();
    // An alef that already has glyphs is left as it is. A new one has four null slots: it takes a
    // number among the characters but adds no glyph.
    for (const auto& [alef, byForm] : ligatures)
        chars.try_emplace(alef);
    // AddCharacters and MakeFirmwareTables read the last entry of chars for the highest code,
    // which needs at least one.
    if (chars.empty())
        throw FirmwareHeaderError("the font holds no characters");
    for (const auto& [code, byForm] : chars) {
        // The right side of an assignment is evaluated first since C++17, so the size is taken
        // before the new entry exists and the numbers start at 0.
        charIndex[code] = long(charIndex.size());
        // Skips the null slots and keeps the forms in order. AddCharacters counts glyphs by the
        // same slots, so the two must keep to one order or the first table would point at other
        // characters' glyphs.
        std::copy_if(byForm.begin(), byForm.end(), std::back_inserter(glyphs), [](auto* g) { return g; });
    }
    for (const auto& [alef, byForm] : ligatures)
        std::copy_if(byForm.begin(), byForm.end(), std::back_inserter(glyphs), [](auto* g) { return g; });
    glyphs.push_back(&box);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        glyphIndex[glyphs[i]] = long(i);
    // A string's glyph that a character's draws the same is that one; the others follow the box.
    const std::size_t drawn = glyphs.size();
    for (const Glyph& g : model.stringGlyphs) {
        // Searches the glyphs of characters and ligatures only: the range stops before the box and
        // before string glyphs added in earlier rounds. The iterators are taken afresh each round
        // because push_back below may move the vector's storage.
        const auto same = std::find_if(glyphs.begin(), glyphs.begin() + long(drawn) - 1,
                                       [&g](const Glyph* other) { return SameGlyph(g, *other); });
        if (same != glyphs.begin() + long(drawn) - 1) {
            stringGlyphIndex.push_back(glyphIndex.at(*same));
            continue;
        }
        // The size before push_back is the place the glyph is about to take.
        glyphIndex[&g] = long(glyphs.size());
        stringGlyphIndex.push_back(long(glyphs.size()));
        glyphs.push_back(&g);
    }
}

// The classes of line breaking the routines take from the font's list of characters (the others'
// come from their bidirectional class: spaces, boundary neutrals such as ZWNJ, marks and digits).
enum BreakClass { kOther, kGlue, kOpen, kClose, kHyphen };

// A character's class for line breaking by name: the no-break spaces, opening and closing signs and
// hyphens; kOther for the rest.
int BreakClassOf(char32_t c) {
    // Characters of these classes need no place in the breaks table. The no-break spaces get past
    // this test, as Unicode gives U+00A0 and U+202F the class of common number separators and not
    // that of white space.
    switch (BidiClassOf(c)) { // these by their bidirectional class
    case WS:
    case BN:
    case NSM:
    case EN:
    case AN:
        return kOther;
    default:
        break;
    }
    switch (c) {
    case 0x00A0: // no-break space
    case 0x202F: // narrow no-break space
        return kGlue;
    case '(':
    case '[':
    case '{':
    case 0x00AB: // «
    case 0x2018:
    case 0x201C:
    case 0x2039:
        return kOpen;
    case '!':
    case '%':
    case ')':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '?':
    case ']':
    case '}':
    case 0x00BB: // »
    case 0x060C: // Arabic comma
    case 0x061B: // Arabic semicolon
    case 0x061F: // Arabic question mark
    case 0x066A: // Arabic percent sign
    case 0x06D4: // Arabic full stop
    case 0x2019:
    case 0x201D:
    case 0x2026: // ellipsis
    case 0x203A:
        return kClose;
    case '-':
    case 0x2013: // en dash
        return kHyphen;
    default:
        return kOther;
    }
}

// Slot f sets bit f: a letter with only its final and isolated forms gives 4 + 8 = 12, one with
// all four 15, and one that only ends a ligature 0.
unsigned FormMask(const std::array<const Glyph*, 4>& byForm) {
    unsigned mask = 0;
    for (std::size_t f = 0; f < 4; ++f)
        if (byForm[f] != nullptr)
            mask |= 1u << f;
    return mask;
}

// Walks the characters in ascending code, so a character's place in codes is its number in
// charIndex. The other tables are filled in the same pass: classes has an entry for each
// character, first one for every eight, and odd_char only those whose forms are unusual.
void AddCharacters(FirmwareTables& t, const GlyphOrder& order) {
    t.codes = Table("codes", ElementType(order.chars.rbegin()->first > 0xFFFF ? 4 : 2),
                    "The characters, by code point, ascending; a character is known by its place here.");
    t.classes =
        Table("classes", "unsigned char",
              "Each character's bidirectional class in bits 0-3 and joining type in bits 4-6; bit\n"
              " * 7 set where the forms it holds are not the usual ones of its joining type (all four\n"
              " * for a letter that joins both sides, final and isolated for one that joins the letter\n"
              " * before, else isolated).");
    t.first = Table("first", t.glyphType,
                    "The first glyph of every eighth character; each character has a glyph for each\n"
                    " * form it holds, in the order of the forms.");
    t.oddChar = Table("odd_char", t.charType,
                      "The characters with bit 7 of their class set, and the forms each holds, form f in\n"
                      " * bit f - 1 (none: the character only ends a ligature).");
    t.oddForms = Table("odd_forms", "unsigned char", "");
    t.breaks =
        Table("breaks", t.charType,
              "The characters that line breaking knows by name: the no-break spaces, then the\n"
              " * opening signs from GLYPH__BREAKS_OPEN, the closing ones from GLYPH__BREAKS_CLOSE and\n"
              " * the hyphens from GLYPH__BREAKS_HYPHEN.");
    // One list for each BreakClass. kOther gathers its characters too, but the loop that writes
    // breaks leaves it out.
    std::array<std::vector<long>, 5> byClass;
    std::size_t glyphCount = 0;
    for (const auto& [code, byForm] : order.chars) {
        const std::size_t index = t.codes.values.size();
        t.codes.comments[index] = Name({code});
        t.codes.values.push_back(long(code));
        const JoiningType joining = JoiningTypeOf(code);
        const unsigned mask = FormMask(byForm);
        // The forms that can be told from the joining type without a table: all four make 15,
        // final with isolated 4 + 8 = 12, isolated alone 8. Only a character that differs takes an
        // entry in odd_char and odd_forms.
        const unsigned usual = joining == JoiningType::DualJoining    ? 15
                               : joining == JoiningType::RightJoining ? 12
                                                                      : 8;
        // The shift binds tighter than the bars, so the joining type lands in bits 4 to 6 and must
        // stay below 8. The flag is the top bit of the table's unsigned char.
        t.classes.values.push_back(BidiClassOf(code) | int(joining) << 4 | (mask != usual ? 128 : 0));
        byClass[std::size_t(BreakClassOf(code))].push_back(long(index));
        if (mask != usual) {
            t.oddChar.values.push_back(long(index));
            t.oddForms.values.push_back(long(mask));
        }
        // Written before this character's own glyphs are counted. The first glyph of character 10
        // is thus first[1] plus the number of forms that characters 8 and 9 hold.
        if (index % 8 == 0)
            t.first.values.push_back(long(glyphCount));
        glyphCount += std::size_t(__builtin_popcount(mask));
    }
    // by class, each class's start kept (the no-break spaces' is 0)
    std::size_t* const startOf[] = {nullptr, nullptr, &t.breaksOpen, &t.breaksClose, &t.breaksHyphen};
    // A class starts where the one before ends, so its start is noted before its entries are
    // added, and an empty class starts where the next one does. With one no-break space, three
    // opening signs and four closing ones, the starts of open, close and hyphen are 1, 4 and 8.
    for (const int c : {kGlue, kOpen, kClose, kHyphen}) {
        if (startOf[c] != nullptr)
            *startOf[c] = t.breaks.values.size();
        for (const long index : byClass[std::size_t(c)]) {
            t.breaks.comments[t.breaks.values.size()] = Name({char32_t(t.codes.values[std::size_t(index)])});
            t.breaks.values.push_back(index);
        }
    }
}

// Ligatures go out in the order of their alefs' codes, the order in which GlyphOrder numbered
// their glyphs. At least one of the two slots is filled, since an entry is made only when a glyph
// is put in it, so both lookups below find a number.
void AddLigatures(FirmwareTables& t, const GlyphOrder& order) {
    t.ligAlef =
        Table("lig_alef", t.charType,
              "The alef that follows lam in ligature l; glyph__lig_glyph[2 l] is the ligature's glyph\n"
              " * standing alone, glyph__lig_glyph[2 l + 1] joined to the letter before.");
    t.ligGlyph = Table("lig_glyph", t.glyphType, "");
    for (const auto& [alef, byForm] : order.ligatures) {
        t.ligAlef.values.push_back(order.charIndex.at(alef));
        // a form the font lacks is drawn as the other one
        const Glyph* alone = byForm[0] != nullptr ? byForm[0] : byForm[1];
        const Glyph* joined = byForm[1] != nullptr ? byForm[1] : byForm[0];
        t.ligGlyph.values.push_back(order.glyphIndex.at(alone));
        t.ligGlyph.values.push_back(order.glyphIndex.at(joined));
    }
}

void AddMirrors(FirmwareTables& t, const GlyphOrder& order) {
    t.mirrorOf =
        Table("mirror_of", t.charType,
              "The characters mirrored in right-to-left text, the one drawn for each (GLYPH__NO_CHAR for\n"
              " * one the font lacks), and its kind: 1 an opening, 2 a closing bracket, else 0.");
    t.mirrorTo = Table("mirror_to", t.charType, "");
    t.mirrorKind = Table("mirror_kind", "unsigned char", "");
    for (const auto& [code, byForm] : order.chars) {
        if (!u_isMirrored(UChar32(code)))
            continue;
        // u_charMirror returns the character itself where it has no mirror image, so such a
        // character is mapped to itself. If the font holds ( without ), the entry for ( points to
        // noChar.
        const auto found = order.charIndex.find(char32_t(u_charMirror(UChar32(code))));
        const int bracket = u_getIntPropertyValue(UChar32(code), UCHAR_BIDI_PAIRED_BRACKET_TYPE);
        t.mirrorOf.values.push_back(order.charIndex.at(code));
        t.mirrorTo.values.push_back(found != order.charIndex.end() ? found->second : t.noChar);
        // The kind marks paired brackets alone: ( gives 1 and ) gives 2, while < is mirrored but
        // gives 0.
        t.mirrorKind.values.push_back(bracket == U_BPT_OPEN ? 1 : bracket == U_BPT_CLOSE ? 2 : 0);
    }
}

// Translates the model's glyph indexes into the header's numbers and gathers the pairs in a map,
// which sorts them by first glyph and then second and joins repeated ones before anything is
// written.
void AddKerning(FirmwareTables& t, const GlyphModel& model, const GlyphOrder& order) {
    std::map<std::pair<long, long>, long> kerns; // the first adjustment of each pair, ascending
    for (const KerningPair& p : model.kerning) {
        // An adjustment of 0 would only take up room, and an index past the model's glyphs names
        // nothing.
        if (p.first >= model.glyphs.size() || p.second >= model.glyphs.size() || p.adjust64 == 0)
            continue;
        const auto a = order.glyphIndex.find(&model.glyphs[p.first]);
        const auto b = order.glyphIndex.find(&model.glyphs[p.second]);
        if (a == order.glyphIndex.end() || b == order.glyphIndex.end())
            continue;
        // The limits of a signed 16-bit number, 512 pixels either way; beyond them the mask below
        // would turn the value into a different one.
        if (p.adjust64 < -32768 || p.adjust64 > 32767)
            throw FirmwareHeaderError("a kerning adjustment of " + std::to_string(p.adjust64) +
                                      "/64 pixel does not fit its table");
        const auto [at, added] = kerns.try_emplace({a->second, b->second}, p.adjust64);
        // The smaller is the more negative: -64 and -32 keep -64.
        if (!added) // a pair given twice keeps its smaller adjustment
            at->second = std::min<long>(at->second, p.adjust64);
    }
    t.kernFirst = Table("kern_first", t.glyphType,
                        "Kerning pairs of glyphs in reading order, ascending, and the adjustment of each in\n"
                        " * 1/64 pixel, in two's complement.");
    t.kernSecond = Table("kern_second", t.glyphType, "");
    t.kernAdjust = Table("kern_adjust", "unsigned short", "");
    for (const auto& [pair, adjust] : kerns) {
        t.kernFirst.values.push_back(pair.first);
        t.kernSecond.values.push_back(pair.second);
        // The column is unsigned, so -64 is written as 65472.
        t.kernAdjust.values.push_back(adjust & 0xFFFF);
    }
}

// The marks that the engine places elsewhere over a base than over alef, by base and mark,
// ascending.
void AddMarks(FirmwareTables& t, const GlyphModel& model, const GlyphOrder& order) {
    // Keeps the first placement given for a base and mark, sorted like the kerning pairs. A pair
    // whose base or mark has no number in the header is left out.
    std::map<std::pair<long, long>, std::pair<int, int>> shifts;
    for (const MarkPlacement& p : model.markPlacements) {
        if (p.base >= model.glyphs.size() || p.mark >= model.glyphs.size())
            continue;
        const auto base = order.glyphIndex.find(&model.glyphs[p.base]);
        const auto mark = order.glyphIndex.find(&model.glyphs[p.mark]);
        if (base != order.glyphIndex.end() && mark != order.glyphIndex.end())
            shifts.try_emplace({base->second, mark->second}, std::pair{p.dx64, p.dy});
    }
    t.markBase = Table("mark_base", t.glyphType,
                       "The marks that the engine places over a base glyph elsewhere than over alef: the\n"
                       " * base and the mark, ascending; the mark's origin glyph__mark_dx - 32768 in 1/64\n"
                       " * pixel right of the base's pen (less the whole pixels of its record's left), and\n"
                       " * glyph__mark_dy - 128 rows below its record's top.");
    t.markMark = Table("mark_mark", t.glyphType, "");
    t.markDx = Table("mark_dx", "unsigned short", "");
    t.markDy = Table("mark_dy", "unsigned char", "");
    for (const auto& [pair, shift] : shifts) {
        // These ranges are just what the offsets below map onto 0 to 65535 and 0 to 255.
        if (shift.first < -32768 || shift.first > 32767 || shift.second < -128 || shift.second > 127)
            throw FirmwareHeaderError("a mark stands further from its base than its table holds");
        t.markBase.values.push_back(pair.first);
        t.markMark.values.push_back(pair.second);
        // Offsets make both fields unsigned: a shift of 96/64 pixel to the left and three rows up,
        // -96 and -3, is written as 32672 and 125.
        t.markDx.values.push_back(shift.first + 32768);
        t.markDy.values.push_back(shift.second + 128);
    }
}

void AddCodePage(FirmwareTables& t, const GlyphOrder& order) {
    t.codes1256 = Table("codes1256", "unsigned char",
                        "The Windows-1256 bytes from 0x80 that the font holds, ascending, and their\n"
                        " * characters.");
    t.chars1256 = Table("chars1256", t.charType, "");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // Byte 0xED follows the yeh the font was asked for instead of the code page, so t.yeh has
        // to be set before this runs. Bytes whose character the font lacks are left out, and the
        // loop's order keeps the rest ascending.
        const char32_t u = byte == 0xED ? t.yeh : char32_t(Windows1256ToUtf16(char(byte))[0]);
        const auto found = order.charIndex.find(u);
        if (found == order.charIndex.end())
            continue;
        t.codes1256.values.push_back(byte);
        t.chars1256.values.push_back(found->second);
    }
}

std::string GlyphTitle(const Glyph& g) {
    // An empty text is taken for the hollow box, whose glyph HollowBox makes without one.
    return g.text.empty() ? "the hollow box" : Name(g.text) + ", " + FormName(g.form);
}

// What one record holds: its glyph's advance, and the size and place of what it draws.
struct RecordRow {
    // A one-bit font has one row for each glyph; an antialiased one has a row for each phase, and
    // the rows of one glyph share this pointer and with it the advance.
    const Glyph* glyph;
    int width, height, left, top;
};

// The records of one-bit glyphs: their bitmaps.
std::vector<RecordRow> BitmapRows(const GlyphOrder& order) {
    std::vector<RecordRow> rows;
    for (const Glyph* g : order.glyphs) {
        // An empty bitmap is written with size 0 by 0 but keeps its left and top, which therefore
        // still count in the ranges that SizeRecords takes.
        const bool empty = g->bitmap.empty();
        rows.push_back({g, empty ? 0 : g->bitmap.width, empty ? 0 : g->bitmap.height, g->left, g->top});
    }
    return rows;
}

// Each field of the records as wide as its largest value needs.
void SizeRecords(FirmwareTables& t, const std::vector<RecordRow>& rows) {
    // The fewest bits that hold 0 to range: 5 needs 3, 255 needs 8, and 0 needs none, so a field
    // that is zero everywhere takes no room in the records.
    auto bitsFor = [](long range) {
        int bits = 0;
        while (bits < 16 && (1L << bits) <= range)
            ++bits;
        return bits;
    };
    // All start at 0, so the minima are never above 0. Lefts from -2 to 5 give leftMin -2 and a
    // range of 7, three bits, with -2 written as 0 and 5 as 7.
    long leftMin = 0, leftMax = 0, topMin = 0, topMax = 0, widthMax = 0, heightMax = 0, advanceMax = 0;
    for (const RecordRow& r : rows) {
        const Glyph* g = r.glyph;
        const std::string what = Name(g->text) + ", " + FormName(g->form);
        // With these limits the sizes and places take at most 8 bits each. Every row is checked
        // before any field width is set.
        if (r.width > 255 || r.height > 255 || r.width < 0 || r.height < 0)
            throw FirmwareHeaderError("the glyph of " + what + " is larger than 255 pixels");
        if (r.left < -128 || r.left > 127 || r.top < -128 || r.top > 127)
            throw FirmwareHeaderError("the glyph of " + what + " stands too far from its pen position");
        // At most 16 bits, so even an advance that begins in bit 7 of a byte ends in bit 22 and is
        // covered by the three bytes the routines read for a field.
        if (g->advance64 < 0 || g->advance64 > 0xFFFF)
            throw FirmwareHeaderError("the advance of " + what + " does not fit its table");
        leftMin = std::min<long>(leftMin, r.left);
        leftMax = std::max<long>(leftMax, r.left);
        topMin = std::min<long>(topMin, r.top);
        topMax = std::max<long>(topMax, r.top);
        widthMax = std::max<long>(widthMax, r.width);
        heightMax = std::max<long>(heightMax, r.height);
        advanceMax = std::max<long>(advanceMax, g->advance64);
    }
    t.advanceBits = bitsFor(advanceMax);
    t.widthBits = bitsFor(widthMax);
    t.heightBits = bitsFor(heightMax);
    t.leftBits = bitsFor(leftMax - leftMin);
    t.topBits = bitsFor(topMax - topMin);
    t.leftMin = int(leftMin);
    t.topMin = int(topMin);
}

// Lowest bit first: 5 in four bits is added as 1, 0, 1, 0. Bits above count are dropped without
// notice, so callers size the field first and take the minimum off values that may be negative.
void AppendBits(std::vector<bool>& bits, long value, int count) {
    for (int b = 0; b < count; ++b)
        bits.push_back((value >> b) & 1);
}

// The first of each eight bits goes into bit 0. A last byte that is not full has zeros above: ten
// bits give two bytes, the second with only bits 0 and 1 in use. The bytes are added after what
// out already holds.
void AppendBytes(const std::vector<bool>& bits, std::vector<long>& out) {
    for (std::size_t b = 0; b < bits.size(); b += 8) {
        long byte = 0;
        for (std::size_t k = 0; k < 8 && b + k < bits.size(); ++k)
            byte |= long(bits[b + k]) << k;
        out.push_back(byte);
    }
}

// A glyph's number, title, size and place, then its pixels as text art.
std::string GlyphArt(std::size_t index, const Glyph& g, const GlyphBitmap& bitmap) {
    std::string art = std::to_string(index) + ": " + GlyphTitle(g) + ", " + std::to_string(bitmap.width) +
                      " x " + std::to_string(bitmap.height) + ", left " + std::to_string(g.left) + ", top " +
                      std::to_string(g.top) + ", advance " + std::to_string(g.advance64) + "/64";
    for (int y = 0; y < bitmap.height; ++y) {
        // The row's lead-in carries on the C comment that AppendTable opens; # and . cannot close
        // it.
        art += "\n     * ";
        for (int x = 0; x < bitmap.width; ++x)
            art += bitmap.ink(x, y) ? '#' : '.';
    }
    return art;
}

// The bytes of a bitmap in a padded packing: each pixel where the packing's row places it.
std::vector<long> PackedBytes(const GlyphBitmap& bitmap, const PackingRow& packing) {
    // Returns before the line below would ask for the place of pixel -1.
    if (bitmap.empty())
        return {};
    // The length comes from the bottom right pixel, so a packing must place no other pixel of the
    // glyph in a later byte, or the loop would write past the end.
    std::vector<long> bytes(packing.place(bitmap.width - 1, bitmap.height - 1, bitmap.width).byte + 1, 0);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.ink(x, y)) {
                const PixelPlace place = packing.place(x, y, bitmap.width);
                bytes[place.byte] |= 1L << place.bit;
            }
    return bytes;
}

// A string of bits as the bytes of a table whose comments stand before the bits they tell of: one
// before no bit (a glyph without ink at the end) stands before the last byte.
void AppendBitString(FirmwareTable& table, const std::vector<bool>& bits) {
    std::map<std::size_t, std::string> comments;
    // Rounds up to whole bytes and takes at least one. With 16 bits there are two bytes, so a
    // comment held at index 2, for a blank glyph after the last pixel, moves to index 1; the walk
    // in ascending order puts it behind the comment already there.
    const std::size_t last = std::max<std::size_t>(1, (bits.size() + 7) / 8) - 1;
    for (const auto& [index, text] : table.comments)
        AddComment(comments, std::min(index, last), text);
    table.comments = comments;
    AppendBytes(bits, table.values);
}

// Each glyph's reach, in as few bits as hold the largest (1, 2, 4 or 8, so that no glyph's bits
// stand in two bytes; none where every glyph's is 0).
void AddReach(FirmwareTables& t, const GlyphOrder& order) {
    int most = 0;
    for (const Glyph* g : order.glyphs)
        most = std::max(most, std::clamp(g->reach, 0, 255));
    // A largest reach of 1 takes 1 bit, 3 takes 2, 5 takes 4 and 16 takes 8. These widths divide a
    // byte evenly: at 2 bits glyph 5 lies in byte 1, bits 2 and 3. With no reach at all the table
    // stays empty.
    t.reachBits = most == 0 ? 0 : most < 2 ? 1 : most < 4 ? 2 : most < 16 ? 4 : 8;
    t.reach = Table("reach", "unsigned char",
                    "GLYPH__REACH_BITS bits for each glyph, the first glyph's in the low bits of the first\n"
                    " * byte: the whole pixels a line's width takes past the pen where the glyph ends the\n"
                    " * line, as the desktop engine counts them when it wraps text (up to GLYPH__REACH_MAX\n"
                    " * in 1/64 pixel).");
    std::vector<bool> bits;
    // Clamped just as when the width was chosen, so no value outgrows its bits.
    for (const Glyph* g : order.glyphs)
        AppendBits(bits, std::clamp(g->reach, 0, 255), t.reachBits);
    AppendBytes(bits, t.reach.values);
}

void AddRecordsAndBitmaps(FirmwareTables& t, const GlyphOrder& order) {
    // Field widths and minima come first, because the records below are written with them.
    SizeRecords(t, BitmapRows(order));
    t.records =
        Table("records", "unsigned char",
              "A string of bits, GLYPH__RECORD_BITS for each glyph, the first bit of a byte in\n"
              " * bit 0: its advance in 1/64 pixel, width, height, left and top (less GLYPH__LEFT_MIN\n"
              " * and GLYPH__TOP_MIN), GLYPH__*_BITS each. Two bytes follow the last record, as a\n"
              " * field is read three bytes at a time, and the table holds a byte for each glyph at\n"
              " * least, as a glyph's bitmap is known by the place of its first byte here.");
    t.bitmapAt = Table("bitmap_at", "unsigned short",
                       "Where the pixels of every eighth glyph start in glyph__bitmaps, in bits in the\n"
                       " * dense packing, in bytes in the padded ones; the start of a glyph between them is\n"
                       " * found from the sizes of those before it.");
    t.bitmaps = Table("bitmaps", "unsigned char",
                      "The glyphs' pixels, each glyph told of before its first byte, its ink drawn in #.");
    std::vector<bool> recordBits, pixelBits; // pixelBits: the dense packing
    for (std::size_t i = 0; i < order.glyphs.size(); ++i) {
        const Glyph& g = *order.glyphs[i];
        const GlyphBitmap empty;
        // A glyph without ink is written as 0 by 0, the size BitmapRows gave it, so the sizes a
        // reader adds up agree with the pixels stored.
        const GlyphBitmap& bitmap = g.bitmap.empty() ? empty : g.bitmap;
        // The five fields go in the order that the table's description gives, each in the width
        // that SizeRecords chose; changing the order here changes the format the routines read.
        AppendBits(recordBits, g.advance64, t.advanceBits);
        AppendBits(recordBits, bitmap.width, t.widthBits);
        AppendBits(recordBits, bitmap.height, t.heightBits);
        AppendBits(recordBits, g.left - t.leftMin, t.leftBits);
        AppendBits(recordBits, g.top - t.topMin, t.topBits);
        // Noted before this glyph's pixels are added. In the dense packing eight glyphs of 5 by 8
        // pixels take 320 bits, so the entry for glyph 8 is 320, where a padded packing gives a
        // count of bytes.
        if (i % 8 == 0)
            t.bitmapAt.values.push_back(long(t.packing ? t.bitmaps.values.size() : pixelBits.size()));
        const std::string art = GlyphArt(i, g, bitmap);
        if (t.packing) {
            t.bitmaps.comments[t.bitmaps.values.size()] = art;
            const std::vector<long> packed = PackedBytes(bitmap, PackingOf(*t.packing));
            t.bitmaps.values.insert(t.bitmaps.values.end(), packed.begin(), packed.end());
        } else {
            // A dense glyph may begin in the middle of a byte, so several can share an index;
            // AddComment then lists them one below the other.
            AddComment(t.bitmaps.comments, pixelBits.size() / 8, art);
            for (int y = 0; y < bitmap.height; ++y)
                for (int x = 0; x < bitmap.width; ++x)
                    pixelBits.push_back(bitmap.ink(x, y));
        }
    }
    AppendBytes(recordBits, t.records.values);
    // Ten glyphs of 30 bits make 300 bits, 38 bytes, and 40 with the two that follow. Where the
    // records are very small, the count of glyphs sets the length instead.
    t.records.values.resize(std::max(t.records.values.size() + 2, order.glyphs.size()), 0);
    if (!t.packing) {
        // Only after the last glyph is the last byte known, to which the comments of blank glyphs
        // at the end are moved.
        AppendBitString(t.bitmaps, pixelBits);
        t.bitmaps.values.push_back(0); // read, never drawn, after the last pixel
    }
    // Starts never fall from entry to entry, so the last one decides for the whole table.
    if (!t.bitmapAt.values.empty() && t.bitmapAt.values.back() > 0xFFFF)
        t.bitmapAt.type = "unsigned long";
    // Bit positions in the records and the dense bitmaps, in 16 bits where they fit.
    const bool wideBits =
        recordBits.size() + 16 > 0xFFFF || pixelBits.size() + 16 > 0xFFFF || t.bitmaps.values.size() > 0xFFFF;
    // unsigned has at least 16 bits in C, so it serves as long as positions plus a margin of 16
    // stay within 65,535, which allows 65,519 bits. In a padded packing pixelBits is empty and the
    // count of bitmap bytes decides instead.
    t.bitType = wideBits ? "unsigned long" : "unsigned";
}

// What a record of an antialiased font draws: the glyph's coverage at that phase, or, for the
// hollow box and a glyph the engine gave none (a laid-out string's), its bitmap wholly covered.
GlyphCoverage CoverageOf(const Glyph& g, int phase) {
    // A phase past the end of the glyph's coverage falls through to the bitmap, which is then the
    // same at each phase.
    if (std::size_t(phase) < g.coverage.size())
        return g.coverage[std::size_t(phase)];
    GlyphCoverage c;
    if (g.bitmap.empty())
        return c;
    c.width = g.bitmap.width;
    c.height = g.bitmap.height;
    c.left = g.left;
    c.top = g.top;
    for (std::uint8_t ink : g.bitmap.pixels)
        c.alpha.push_back(ink ? 255 : 0);
    return c;
}

// A glyph's number, title, phase, size and place, then its levels as text art: '.' for none, else
// the level's top four bits as a hexadecimal digit.
std::string CoverageArt(std::size_t index, int phases, const Glyph& g, const GlyphCoverage& c,
                        const std::vector<std::uint8_t>& levels, int bpp) {
    // Record numbers run through the phases of one glyph before the next: with four phases, record
    // 13 is glyph 3 at phase 1.
    std::string art = std::to_string(index / std::size_t(phases)) + ": " + GlyphTitle(g);
    if (phases > 1)
        art += ", phase " + std::to_string(index % std::size_t(phases)) + "/" + std::to_string(phases);
    art += ", " + std::to_string(c.width) + " x " + std::to_string(c.height) + ", left " +
           std::to_string(c.left) + ", top " + std::to_string(c.top) + ", advance " +
           std::to_string(g.advance64) + "/64";
    for (int y = 0; y < c.height; ++y) {
        art += "\n     * ";
        for (int x = 0; x < c.width; ++x) {
            const int level = levels[std::size_t(y * c.width + x)];
            // At 8 bits a level is shifted down by 4, at 4 bits it is shown whole, and at 2 bits
            // it is its own digit. A faint level such as 9 of 255 thus shows as 0, while the dot
            // is kept for a true 0.
            art += level == 0 ? '.' : "0123456789ABCDEF"[bpp >= 4 ? level >> (bpp - 4) : level];
        }
    }
    return art;
}

// The coverage of every record of an antialiased font (a record for each phase of each glyph),
// quantised to the font's levels and written as symbols of the prefix code; the records sized.
struct CoverageRecords {
    // The four lists run side by side, one entry for each record, with glyph g at phase p in place
    // g * phases + p.
    std::vector<RecordRow> rows;
    std::vector<GlyphCoverage> coverage;
    std::vector<std::vector<std::uint8_t>> quantised;
    std::vector<std::vector<int>> symbols;
};

CoverageRecords QuantisedCoverage(FirmwareTables& t, const GlyphOrder& order) {
    const int levels = 1 << t.bpp;
    CoverageRecords r;
    for (const Glyph* g : order.glyphs)
        for (int p = 0; p < t.phases; ++p) {
            r.coverage.push_back(CoverageOf(*g, p));
            // Valid only until the next push_back, which may move the list, so it is used up
            // within this round.
            const GlyphCoverage& c = r.coverage.back();
            r.rows.push_back({g, c.width, c.height, c.left, c.top});
        }
    // Throws for a glyph that is too large before any of them is quantised.
    SizeRecords(t, r.rows);
    for (const GlyphCoverage& c : r.coverage) {
        r.quantised.push_back(CoverageLevels(c, levels));
        r.symbols.push_back(CoverageSymbols(r.quantised.back(), c.width, c.height, levels));
    }
    return r;
}

// The prefix code made for the symbols of a font's coverage.
CoverageCode CoverageCodeOf(const std::vector<std::vector<int>>& symbols, int levels) {
    // Room for each symbol: 0 ends a row, 1 to levels - 1 are the levels, and a run of k blanks is
    // levels + k - 1, so at 4 bits a pixel the runs start at 16.
    std::vector<long> counts(std::size_t(levels + kBlankRunMax), 0);
    for (const std::vector<int>& glyph : symbols)
        for (int s : glyph)
            ++counts[std::size_t(s)];
    if (std::all_of(counts.begin(), counts.end(), [](long n) { return n == 0; }))
        counts[0] = 1; // a font without ink still has a code
    return MakeCoverageCode(counts, 12);
}

// The tables of an antialiased font's records, coverage and prefix code, with what each holds.
void AddCoverageTables(FirmwareTables& t, const CoverageCode& code, int levels) {
    t.records =
        Table("records", "unsigned char",
              "A string of bits, GLYPH__RECORD_BITS for each glyph at each phase of its pen (glyph g\n"
              " * at phase p is record g * GLYPH__PHASES + p), the first bit of a byte in bit 0: the\n"
              " * glyph's advance in 1/64 pixel, then its coverage's width, height, left and top (less\n"
              " * GLYPH__LEFT_MIN and GLYPH__TOP_MIN) and its size in bits, GLYPH__*_BITS each. Two\n"
              " * bytes follow the last record, as a field is read three bytes at a time, and the\n"
              " * table holds a byte for each glyph at least, as a glyph's bitmap is known by the\n"
              " * place of its first byte here.");
    t.bitmapAt =
        Table("bitmap_at", "unsigned short",
              "Where the coverage of every eighth record starts in glyph__bitmaps, in bits; the start\n"
              " * of a record between them is found from the sizes of those before it.");
    t.bitmaps =
        Table("bitmaps", "unsigned char",
              "The glyphs' coverage, each record told of before its first byte with its levels drawn\n"
              " * as text art. Row by row from the top, each row a string of symbols in the prefix code\n"
              " * of glyph__code_counts and glyph__code_symbols, each code's first bit first, the bits\n"
              " * running on from byte to byte, the first in bit 0. A symbol 0 ends the row, the rest\n"
              " * of it blank; 1 to GLYPH__LEVELS - 1 is a pixel of that level; GLYPH__LEVELS + k - 1 is\n"
              " * a run of k blank pixels, k from 1 to GLYPH__BLANK_RUN_MAX.");
    t.codeCounts =
        Table("code_counts", "unsigned short",
              "The prefix code: how many codes there are of each length, 1 to GLYPH__CODE_MAX bits.\n"
              " * The codes of one length follow each other, and each length's first code is the\n"
              " * one after the last of the length before, doubled.");
    // The highest symbol is levels + kBlankRunMax - 1, so a byte serves while there are no more
    // than 256 symbols.
    t.codeSymbols = Table("code_symbols", levels + kBlankRunMax > 256 ? "unsigned short" : "unsigned char",
                          "The symbols of the prefix code, in the order of their codes.");
    for (int n : code.countsByLength())
        t.codeCounts.values.push_back(n);
    for (int s : code.symbolsInOrder())
        t.codeSymbols.values.push_back(s);
    // Counts are written as bytes when all are below 256. AppendConstants later takes
    // GLYPH__READ_COUNT from this type, so it must be settled here.
    if (t.codeCounts.values.size() > 0 &&
        *std::max_element(t.codeCounts.values.begin(), t.codeCounts.values.end()) < 256)
        t.codeCounts.type = "unsigned char";
    t.codeMax = code.maxLength;
    // The shortest length that has a code. Entry n - 1 of the counts is for length n, so counts of
    // 0, 0, 3 give 3. The loop stops at codeMax at the latest.
    t.codeMin = 1;
    while (t.codeMin < t.codeMax && t.codeCounts.values[std::size_t(t.codeMin - 1)] == 0)
        ++t.codeMin;
}

// The records and coverage of an antialiased font: a record for each phase of each glyph, its
// coverage quantised to 2^bpp levels, as symbols in a prefix code made for the font.
void AddCoverageRecords(FirmwareTables& t, const GlyphOrder& order) {
    // Goes over the records twice. The first round codes them all, since the prefix code depends
    // on the symbols of the whole font and the width of the size field on the longest record; the
    // second writes the records and the coded bits.
    const int levels = 1 << t.bpp;
    const CoverageRecords r = QuantisedCoverage(t, order);
    const CoverageCode code = CoverageCodeOf(r.symbols, levels);
    long sizeMax = 0;
    std::vector<std::vector<bool>> coded;
    for (const std::vector<int>& glyph : r.symbols) {
        coded.emplace_back();
        for (int s : glyph)
            code.append(coded.back(), s);
        sizeMax = std::max<long>(sizeMax, long(coded.back().size()));
    }
    // The size field may take 16 bits at most, within the same three-byte read as the advance.
    if (sizeMax > 0xFFFF)
        throw FirmwareHeaderError("a glyph's coverage takes more than 65,535 bits");
    t.sizeBits = 0;
    // The same rule as in SizeRecords: a longest record of 300 bits needs 9.
    while (t.sizeBits < 16 && (1L << t.sizeBits) <= sizeMax)
        ++t.sizeBits;
    // Assigns the tables afresh, so it has to run before the first start, comment or record is
    // added to them.
    AddCoverageTables(t, code, levels);
    std::vector<bool> recordBits, bits;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const RecordRow& row = r.rows[i];
        AppendBits(recordBits, row.glyph->advance64, t.advanceBits);
        AppendBits(recordBits, row.width, t.widthBits);
        AppendBits(recordBits, row.height, t.heightBits);
        AppendBits(recordBits, row.left - t.leftMin, t.leftBits);
        AppendBits(recordBits, row.top - t.topMin, t.topBits);
        // The length of coded coverage does not follow from its width and height as a bitmap's
        // does, so it is stored, for finding the records that lie between two entries of
        // bitmap_at.
        AppendBits(recordBits, long(coded[i].size()), t.sizeBits);
        if (i % 8 == 0)
            t.bitmapAt.values.push_back(long(bits.size()));
        // Taken before the coded bits are added, so the art stands at the byte where they begin;
        // records that begin in one byte share its comment.
        AddComment(t.bitmaps.comments, bits.size() / 8,
                   CoverageArt(i, t.phases, *row.glyph, r.coverage[i], r.quantised[i], t.bpp));
        bits.insert(bits.end(), coded[i].begin(), coded[i].end());
    }
    AppendBytes(recordBits, t.records.values);
    t.records.values.resize(std::max(t.records.values.size() + 2, order.glyphs.size()), 0);
    AppendBitString(t.bitmaps, bits);
    if (t.bitmaps.values.empty())
        t.bitmaps.values.push_back(0);
    if (!t.bitmapAt.values.empty() && t.bitmapAt.values.back() > 0xFFFF)
        t.bitmapAt.type = "unsigned long";
    const bool wideBits = recordBits.size() + 16 > 0xFFFF || bits.size() + 16 > 0xFFFF;
    // Bitmap positions are counted in bits here, as MakeFirmwareTables allows no padded packing
    // for an antialiased font.
    t.bitType = wideBits ? "unsigned long" : "unsigned";
}

// Each string as its glyphs and their places, as glyph_draw_string() reads them.
void AddStrings(FirmwareTables& t, const GlyphModel& model, const GlyphOrder& order) {
    t.stringFirst =
        Table("string_first", "unsigned short",
              "The laid-out strings: string s draws glyphs glyph__string_first[s] to\n"
              " * glyph__string_first[s + 1] - 1 of the tables below, and is glyph__string_width[s]\n"
              " * pixels wide.");
    t.stringWidth = Table("string_width", "unsigned short", "");
    t.stringGlyph =
        Table("string_glyph", t.glyphType,
              "Each glyph of a laid-out string: its index; its origin glyph__string_right / 64 pixels\n"
              " * left of the string's right edge, less GLYPH__STRING_BIAS, the pixel taken whole to its\n"
              " * left; its baseline glyph__string_dy + GLYPH__STRING_DY_MIN rows below the line's.");
    t.stringRight = Table("string_right", "unsigned short", "");
    t.stringDy = Table("string_dy", "unsigned char", "");
    // All start at 0, so the bias is never negative and the lowest row offset never above 0.
    int rightMin = 0, dyMin = 0, dyMax = 0;
    for (const ShapedString& s : model.strings)
        for (const PlacedGlyph& p : s.glyphs) {
            rightMin = std::min(rightMin, p.right64);
            dyMin = std::min(dyMin, p.dy);
            dyMax = std::max(dyMax, p.dy);
        }
    // Rounded up to whole pixels: a rightMin of -100 gives 163 / 64 = 2, and -100 + 128 = 28 is no
    // longer negative.
    t.stringBias = (-rightMin + 63) / 64;
    t.stringDyMin = dyMin;
    if (dyMax - dyMin > 255)
        throw FirmwareHeaderError("a laid-out string's glyphs stand more than 255 rows apart");
    for (std::size_t i = 0; i < model.strings.size(); ++i) {
        const ShapedString& s = model.strings[i];
        t.stringFirst.comments[i] = "GLYPH_STRING_" + std::to_string(i) + ": " + Name(s.text);
        t.stringFirst.values.push_back(long(t.stringGlyph.values.size()));
        if (s.width64 < 0 || (s.width64 + 63) / 64 > 0xFFFF)
            throw FirmwareHeaderError("the laid-out string " + std::to_string(i) + " is too wide");
        // Rounded up, so a width of 130/64 pixel counts as 3 pixels.
        t.stringWidth.values.push_back((s.width64 + 63) / 64);
        for (const PlacedGlyph& p : s.glyphs) {
            // The bias keeps this at 0 or more. The 16-bit column ends at 65535/64, just under
            // 1,024 pixels, the bias included.
            const long right = long(p.right64) + 64L * t.stringBias;
            if (right > 0xFFFF)
                throw FirmwareHeaderError("the laid-out string " + std::to_string(i) +
                                          " is wider than 1,000 pixels");
            t.stringGlyph.values.push_back(order.stringGlyphIndex.at(p.glyph));
            t.stringRight.values.push_back(right);
            t.stringDy.values.push_back(p.dy - dyMin);
        }
    }
    // One entry more than there are strings, so that the last string also finds its end at entry s
    // + 1. With no strings this 0 is the table's only value.
    t.stringFirst.values.push_back(long(t.stringGlyph.values.size()));
    // Starts never fall, so a total that fits 16 bits shows that all of them do.
    if (t.stringGlyph.values.size() > 0xFFFF)
        throw FirmwareHeaderError("the laid-out strings hold more than 65,535 glyphs");
}

// The element type of a table as the routines read it: GLYPH_READ8, 16 or 32.
std::string ReadMacro(const FirmwareTable& table) {
    // A table of unsigned short gives GLYPH_READ16(p). The type must be final by now, which is why
    // the constants are written after all the tables are made.
    return "GLYPH_READ" + std::to_string(table.elementBytes() * 8) + "(p)";
}

// The numbers and types the routines are built with, as #defines and typedefs.
void AppendConstants(std::string& out, const FirmwareTables& t) {
    auto define = [&out](const std::string& name, const std::string& value) {
        out += "#define GLYPH__" + name + " " + value + "\n";
    };
    auto number = [&define](const std::string& name, long value) { define(name, std::to_string(value)); };
    const PackingRow* packing = t.packing ? &PackingOf(*t.packing) : nullptr;
    number("PACKING", packing ? packing->firmwareNumber : 0);
    number("ASCENT", t.ascent);
    number("DESCENT", t.descent);
    number("CHARS", long(t.codes.values.size()));
    number("ODD_CHARS", long(t.oddChar.values.size()));
    number("RECORD_BITS", t.recordBits());
    number("ADVANCE_BITS", t.advanceBits);
    number("WIDTH_BITS", t.widthBits);
    number("HEIGHT_BITS", t.heightBits);
    number("LEFT_BITS", t.leftBits);
    number("TOP_BITS", t.topBits);
    number("REACH_BITS", t.reachBits);
    // The suffix keeps values up to 65535 an unsigned int where int has 16 bits; without it C
    // would make the larger ones long.
    define("REACH_MAX", std::to_string(t.reachMax64) + "u");
    if (t.bpp > 1) { // an antialiased font
        number("BPP", t.bpp);
        number("LEVELS", 1L << t.bpp);
        number("PHASES", t.phases);
        number("SIZE_BITS", t.sizeBits);
        number("BLANK_RUN_MAX", kBlankRunMax);
        number("CODE_MIN", t.codeMin);
        number("CODE_MAX", t.codeMax);
        define("READ_SYMBOL(p)", ReadMacro(t.codeSymbols));
        define("READ_COUNT(p)", ReadMacro(t.codeCounts));
    }
    // The parentheses hold a negative number together in whatever expression the macro is used.
    define("LEFT_MIN", "(" + std::to_string(t.leftMin) + ")");
    define("TOP_MIN", "(" + std::to_string(t.topMin) + ")");
    number("GLYPHS", long(t.glyphs));
    number("LIGATURES", long(t.ligAlef.values.size()));
    number("BREAKS", long(t.breaks.values.size()));
    number("BREAKS_OPEN", long(t.breaksOpen));
    number("BREAKS_CLOSE", long(t.breaksClose));
    number("BREAKS_HYPHEN", long(t.breaksHyphen));
    number("MIRRORS", long(t.mirrorOf.values.size()));
    number("KERNS", long(t.kernFirst.values.size()));
    number("MARKS", long(t.markBase.values.size()));
    number("CODES1256", long(t.codes1256.values.size()));
    number("BOX_GLYPH", long(t.boxGlyph));
    number("STRINGS", long(t.stringWidth.values.size()));
    number("STRING_BIAS", t.stringBias);
    define("STRING_DY_MIN", "(" + std::to_string(t.stringDyMin) + ")");
    // glyph__char_t is only defined further down, but a macro is expanded where it is used, so the
    // order does not matter.
    define("NO_CHAR", "((glyph__char_t)" + std::to_string(t.noChar) + ")");
    define("LAM", "((glyph__char_t)" + std::to_string(t.lam) + ")");
    define("YEH", std::to_string(unsigned(t.yeh)) + "u");
    define("READ_CODE(p)", ReadMacro(t.codes));
    // One table stands for each shared type: odd_char for those of charType, first for those of
    // glyphType. A table given another type would need a read macro of its own.
    define("READ_CHAR(p)", ReadMacro(t.oddChar));
    define("READ_GLYPH(p)", ReadMacro(t.first));
    define("READ_OFFSET(p)", ReadMacro(t.bitmapAt));
    if (packing) { // a padded glyph's bytes, and where pixel (x, y) is among them
        define("BYTES_OF(w, h)", "(" + std::string(packing->firmwareBytes) + ")");
        define("BYTE_OF(w, x, y)", "(" + std::string(packing->firmwareByte) + ")");
        define("BIT_OF(x, y)", "(" + std::string(packing->firmwareBit) + ")");
    }
    out += "typedef " + t.charType + " glyph__char_t;\n";
    out += "typedef " + t.codeType + " glyph__code_t;\n";
    out += "typedef " + t.bitType + " glyph__bit_t;\n";
}

void AppendTable(std::string& out, const FirmwareTable& table) {
    if (!table.description.empty())
        out += "\n/* " + table.description + " */\n";
    out += "static const " + table.type + " glyph__" + table.name + "[] GLYPH_MEM = {";
    // Standard C has long had no empty arrays, so an empty table holds a single 0;
    // FirmwareTable::bytes counts that element as well.
    if (table.values.empty()) {
        out += "0}; /* empty */\n";
        return;
    }
    // Starts full, so the first value opens a line. A comment sets it full again, so the value it
    // tells of begins a line of its own; otherwise 16 values go on a line.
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

// The names of the laid-out strings, for the code that draws them, each with its text.
std::string StringNames(const GlyphModel& model) {
    // These names stand outside the part kept for GLYPH_IMPLEMENTATION, so code that only draws
    // the strings sees them; WithPrefix renames the guard along with them.
    std::string out =
        "\n#ifndef GLYPH__STRING_NAMES\n#define GLYPH__STRING_NAMES\n"
        "/* The strings laid out by the engine, for glyph_draw_string() and glyph_string_width(). */\n"
        "#define GLYPH_STRING_COUNT " +
        std::to_string(model.strings.size()) + "\n";
    for (std::size_t i = 0; i < model.strings.size(); ++i) {
        const std::u32string& string = model.strings[i].text;
        std::string text = QString::fromUcs4(string.data(), qsizetype(string.size())).toStdString();
        // Parts each comment end in the string's text so that it cannot close the C comment. The
        // replacement makes no new one, so the search comes to an end.
        for (std::size_t at; (at = text.find("*/")) != std::string::npos;)
            text.replace(at, 2, "* /");
        out +=
            "#define GLYPH_STRING_" + std::to_string(i) + " " + std::to_string(i) + " /* " + text + " */\n";
    }
    return out + "#endif\n";
}

constexpr const char* kFormat =
    "/* The font's tables, which the routines below read only through the GLYPH_READ macros,\n"
    " * and the numbers they are built with. A character (glyph__char_t) is known by its place in\n"
    " * glyph__codes, GLYPH__NO_CHAR standing for one the font lacks; a glyph by its place in the\n"
    " * records: the glyphs of the characters in their order, each character's forms from initial\n"
    " * to isolated, then the ligatures', and last the hollow box (GLYPH__BOX_GLYPH).\n"
    " * A glyph's pixels run row by row from its top left: in the dense packing\n"
    " * (GLYPH__PACKING 0) on from glyph to glyph, the first in bit 0 of a byte; in a padded one\n"
    " * each glyph starts a byte and takes GLYPH__BYTES_OF(w, h) bytes, pixel (x, y) in bit\n"
    " * GLYPH__BIT_OF(x, y) of its byte GLYPH__BYTE_OF(w, x, y). */\n";

} // namespace

// Swaps the word glyph at the start of a name and keeps the underscore: with the prefix small,
// glyph_draw_string becomes small_draw_string and GLYPH_BPP becomes SMALL_BPP. It works on the
// whole text, comments included.
std::string WithPrefix(const std::string& text, const std::string& prefix) {
    const std::string upper = Upper(prefix);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        // Looks at the source text and not at out, so a name like my_glyph_x stays as it is and a
        // prefix just written is not matched again.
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

// The size reckoned for the target, where unsigned long is taken as 4 bytes, and not the size on
// the machine that runs the export.
std::size_t FirmwareTable::elementBytes() const {
    return type == "unsigned char" ? 1 : type == "unsigned short" ? 2 : 4;
}

std::size_t FirmwareTable::bytes() const {
    return std::max<std::size_t>(1, values.size()) * elementBytes();
}

// The one list of tables: FirmwareHeaderText writes them in this order and bytes() adds them up,
// so a new table has to be entered here to appear in either. The pointers lead into this object
// and last no longer than it does.
std::vector<const FirmwareTable*> FirmwareTables::all() const {
    std::vector<const FirmwareTable*> tables{
        &codes,       &classes,     &first,       &oddChar,     &oddForms,   &ligAlef,  &ligGlyph, &mirrorOf,
        &mirrorTo,    &mirrorKind,  &kernFirst,   &kernSecond,  &kernAdjust, &markBase, &markMark, &markDx,
        &markDy,      &codes1256,   &chars1256,   &records,     &reach,      &breaks,   &bitmapAt, &bitmaps,
        &stringFirst, &stringWidth, &stringGlyph, &stringRight, &stringDy};
    if (bpp > 1) { // the prefix code of the coverage, before the routines
        tables.push_back(&codeCounts);
        tables.push_back(&codeSymbols);
    }
    return tables;
}

std::size_t FirmwareTables::boxBytes() const {
    return reach.bytes() + breaks.bytes();
}

std::size_t FirmwareTables::bytes() const {
    std::size_t total = 0;
    for (const FirmwareTable* table : all())
        total += table->bytes();
    return total;
}

// Checks the options and sets the types and special values first, then calls the Add functions,
// which read them. The tables hold numbers and text of their own, so the result does not depend on
// the order, which ends with this function.
FirmwareTables MakeFirmwareTables(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    const GlyphOrder order(model);
    FirmwareTables t;
    // Up to 254 characters have places 0 to 253, which leaves 0xFF free in a byte to stand for no
    // character; from 255 on, two bytes and 0xFFFF are used.
    const bool wideChars = order.chars.size() > 254;
    t.charType = ElementType(wideChars ? 2 : 1);
    t.glyphType = ElementType(order.glyphs.size() > 254 ? 2 : 1);
    t.codeType = order.chars.rbegin()->first > 0xFFFF ? "unsigned long" : "unsigned";
    t.packing = options.packing;
    t.bpp = options.bpp;
    if (t.bpp != 1 && t.bpp != 2 && t.bpp != 4 && t.bpp != 8)
        throw FirmwareHeaderError("a firmware font holds 1, 2, 4 or 8 bits a pixel, not " +
                                  std::to_string(t.bpp));
    if (t.bpp > 1 && t.packing)
        throw FirmwareHeaderError("an antialiased font's coverage is compressed: it takes no packing");
    if (t.bpp > 1) {
        if (model.coveragePhases < 1)
            throw FirmwareHeaderError("the glyphs hold no antialiased coverage");
        // The number of records for each glyph, taken from the model because its glyphs' coverage
        // is looked up by phase.
        t.phases = model.coveragePhases;
    }
    t.ascent = std::max(model.ascent, order.box.bitmap.height); // the box fits the line too
    t.descent = model.descent;
    t.reachMax64 = std::clamp(model.reachMax64, 0, 0xFFFF);
    t.noChar = wideChars ? 0xFFFF : 0xFF;
    // Without lam GlyphOrder has dropped the ligatures as well, so there is nothing left for a lam
    // to begin.
    t.lam = order.charIndex.count(kLam) ? order.charIndex.at(kLam) : t.noChar;
    t.yeh = options.yehFor0xED;
    t.glyphs = order.glyphs.size();
    // Looked up and not taken as the last number, since glyphs of laid-out strings may follow the
    // box.
    t.boxGlyph = std::size_t(order.glyphIndex.at(&order.box));
    AddCharacters(t, order);
    AddLigatures(t, order);
    AddMirrors(t, order);
    AddKerning(t, model, order);
    AddMarks(t, model, order);
    AddCodePage(t, order);
    if (t.bpp > 1)
        AddCoverageRecords(t, order);
    else
        AddRecordsAndBitmaps(t, order);
    AddReach(t, order);
    AddStrings(t, model, order);
    return t;
}

// Makes all the tables before writing any text, since the opening comment already gives their size
// in bytes and the constants their final types.
std::string FirmwareHeaderText(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    const FirmwareTables tables = MakeFirmwareTables(model, options);
    std::string out = "/* " + model.family + " at " + std::to_string(model.pixelSize) + " px" +
                      (model.bold ? " bold" : "") +
                      ", made by glyfora-export: " + std::to_string(tables.codes.values.size()) +
                      " characters, " + std::to_string(tables.bytes()) + " bytes of tables. */\n";
    if (tables.bpp > 1)
        out += "#define GLYPH_BPP " + std::to_string(tables.bpp) + "\n";
    out += kFirmwareFontApi;
    out += StringNames(model);
    // The tables and routines are compiled only where GLYPH_IMPLEMENTATION is defined, and the
    // second macro keeps them from being compiled twice when the header is included again.
    out += "\n#if defined(GLYPH_IMPLEMENTATION) && !defined(GLYPH__IMPLEMENTED)\n"
           "#define GLYPH__IMPLEMENTED\n\n";
    out += kFormat;
    AppendConstants(out, tables);
    for (const FirmwareTable* table : tables.all())
        AppendTable(out, *table);
    out += '\n';
    out += kFirmwareFontImpl;
    out += "\n#endif /* GLYPH_IMPLEMENTATION */\n";
    // Done last, so that routines, macros, tables and guards change names together and agree with
    // each other.
    return WithPrefix(out, options.prefix);
}

// Builds all the tables just to count them, so it throws for the same models and options as
// FirmwareHeaderText.
std::size_t FirmwareDataBytes(const GlyphModel& model, const FirmwareHeaderOptions& options) {
    return MakeFirmwareTables(model, options).bytes();
}

} // namespace glyfora
