/* The routines of the firmware font. They come after the font's tables, in the one file that
 * defines GLYPH_IMPLEMENTATION, and read them only through the GLYPH__READ macros.
 *
 * What each table holds is told above it.
 */

#include <limits.h>

/* GLYPH_MAX_LINE is set in the routines' declarations, as struct glyph_laid_line needs it. */

/* A one-bit font unless the tables say otherwise: GLYPH__BPP bits of coverage a pixel, and a
 * record for each of GLYPH__PHASES phases of each glyph's pen. */
#ifndef GLYPH__BPP
#define GLYPH__BPP 1
#endif
#ifndef GLYPH__PHASES
#define GLYPH__PHASES 1
#endif

/* Bidirectional classes. */
#define GLYPH__L 0
#define GLYPH__R 1
#define GLYPH__AL 2
#define GLYPH__EN 3
#define GLYPH__AN 4
#define GLYPH__ES 5
#define GLYPH__ET 6
#define GLYPH__CS 7
#define GLYPH__NSM 8
#define GLYPH__BN 9
#define GLYPH__B 10
#define GLYPH__S 11
#define GLYPH__WS 12
#define GLYPH__ON 13

/* Bits of an item's form beside the form itself. */
#define GLYPH__FORM_MASK 7
#define GLYPH__LIGATURE 8 /* lam drawn as the ligature with the alef after it */
#define GLYPH__HIDDEN 16  /* the alef of a ligature */

/* A routine gcc would otherwise put inside its one caller: out of line it is smaller. */
#if defined(__GNUC__)
#define GLYPH__NOINLINE __attribute__((noinline))
#else
#define GLYPH__NOINLINE
#endif

#define GLYPH__BRACKET_DEPTH 16
#define GLYPH__NOWHERE 255

typedef unsigned char glyph__index_t; /* a place in the line */

/* Where a glyph stands along one axis: base + offset, with size pixels from there (offset and
 * size are small: the pen's way along a line and a glyph's own figures). 0 where any of
 * base + offset to base + offset + size would fall outside the range of int, which lies far
 * outside any display: such a glyph is left out (drawn as a glyph of no pixels), and no
 * position overflows. */
static int glyph__fits(int base, int offset, int size, int* at) {
    const int reach = offset + size;
    if ((offset < 0 && base < INT_MIN - offset) || (reach > 0 && base > INT_MAX - reach))
        return 0;
    *at = base + offset;
    return 1;
}

/* A character of the line: which one (GLYPH__NO_CHAR draws the box), its form, and its
 * bidirectional type, resolved in place to its level. */
struct glyph__item {
    glyph__char_t ch;
    unsigned char form;
    unsigned char type;
};

static glyph__code_t glyph__code_of(glyph__char_t ch) {
    return (glyph__code_t)GLYPH__READ_CODE(&glyph__codes[ch]);
}

static int glyph__bidi_of(glyph__char_t ch) {
    return ch == GLYPH__NO_CHAR ? GLYPH__ON : (GLYPH_READ8(&glyph__classes[ch]) & 15);
}

/* Which forms a character holds, form f in bit f - 1. */
static unsigned glyph__forms_of(glyph__char_t ch) {
    unsigned c = GLYPH_READ8(&glyph__classes[ch]);
    int i;
    if (c & 128) {
        for (i = 0; i < GLYPH__ODD_CHARS; ++i)
            if (GLYPH__READ_CHAR(&glyph__odd_char[i]) == ch)
                return GLYPH_READ8(&glyph__odd_forms[i]);
        return 0;
    }
    c = (c >> 4) & 7;
    return c == GLYPH_DUAL_JOINING ? 15 : c == GLYPH_RIGHT_JOINING ? 12 : 8;
}

static int glyph__count(unsigned mask) {
    int n = 0;
    for (; mask != 0; mask &= mask - 1)
        ++n;
    return n;
}

static int glyph__joining_of(glyph__char_t ch) {
    return ch == GLYPH__NO_CHAR ? GLYPH_NON_JOINING : (GLYPH_READ8(&glyph__classes[ch]) >> 4) & 7;
}

/* The character with that code point, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find(glyph__code_t code) {
#if GLYPH__CHARS <= 255
    typedef unsigned char glyph__place_t;
#else
    typedef unsigned glyph__place_t;
#endif
    glyph__place_t lo = 0, hi = GLYPH__CHARS;
    while (lo < hi) {
        const glyph__place_t mid = (glyph__place_t)((lo + hi) >> 1);
        const glyph__code_t at = glyph__code_of((glyph__char_t)mid);
        if (at == code)
            return (glyph__char_t)mid;
        if (at < code)
            lo = (glyph__place_t)(mid + 1);
        else
            hi = mid;
    }
    return GLYPH__NO_CHAR;
}

/* Whether a code point is one of the default-ignorable characters that text carries to steer the
 * layout (bidirectional controls and marks, the byte order mark, the word joiner and invisible
 * operators, the zero-width space, the soft hyphen, variation selectors, the Arabic letter mark):
 * zero width and no ink. */
static int glyph__ignorable(glyph__code_t code) {
    return (code >= 0x200Bu && code <= 0x200Fu && code != 0x200Cu) || (code >= 0x202Au && code <= 0x202Eu) ||
           (code & ~(glyph__code_t)0xFu) == 0x2060u || (code & ~(glyph__code_t)0xFu) == 0xFE00u ||
           code == 0xFEFFu || code == 0x00ADu || code == 0x061Cu;
}

/* The character of a code point of text. Arabic yeh and kaf, as Arabic keyboards type them in
 * Persian text, are the yeh the font was made with and keheh where the font lacks them; the
 * default-ignorable characters it lacks are passed over as the zero-width non-joiner is (no
 * width, no ink, a boundary neutral to the bidirectional rules). */
static glyph__char_t glyph__find_letter(glyph__code_t code) {
    const glyph__char_t ch = glyph__find(code);
    if (ch != GLYPH__NO_CHAR)
        return ch;
    if (code == 0x064Au)
        return glyph__find(GLYPH__YEH);
    if (code == 0x0643u)
        return glyph__find(0x06A9u);
    return glyph__ignorable(code) ? glyph__find(0x200Cu) : ch;
}

/* The character of a Windows-1256 byte, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find_1256(unsigned char b) {
    int i;
    if (b < 0x80)
        return glyph__find(b);
    for (i = 0; i < GLYPH__CODES1256; ++i)
        if (GLYPH_READ8(&glyph__codes1256[i]) == b)
            return GLYPH__READ_CHAR(&glyph__chars1256[i]);
    if (b == 0xFD || b == 0xFE) /* the left-to-right and right-to-left marks */
        return glyph__find_letter(0x200Eu);
    return b == 0xDF ? glyph__find_letter(0x0643u) : GLYPH__NO_CHAR; /* Arabic kaf */
}

/* How a line's text is given: the bits of a routine's "how". */
#define GLYPH__1256 1      /* Windows-1256 bytes, else UTF-8 */
#define GLYPH__IN_FLASH 2  /* in program memory (the _P routines), else in RAM */
#define GLYPH__PARAGRAPH 4 /* read up to a line end (LF or CR), else up to the NUL */

/* The byte of text at p: every byte of a line's text is read through here. On AVR, text in
 * program memory is read as the tables are; elsewhere program memory is plain memory. */
static unsigned char glyph__text_byte(const unsigned char* p, int how) {
    return (how & GLYPH__IN_FLASH) ? (unsigned char)GLYPH_READ8(p) : *p;
}

/* The bytes of the UTF-8 sequence at s, and its code point in *code; for a sequence that is not
 * valid, the maximal part of it that is passed over, negated, and 0xFFFD (a NUL byte is never
 * passed over). Where the font keeps its codes in 16 bits, a code point beyond the basic plane
 * is one it does not hold: its bytes are negated too. */
static int glyph__utf8_extent(const unsigned char* s, int how, glyph__code_t* code) {
    const unsigned char c = glyph__text_byte(s, how);
    unsigned char need, lo = 0x80, hi = 0xBF, k;
    *code = c;
    if (c < 0x80)
        return 1;
    *code = 0xFFFDu;
    if (c < 0xC2 || c > 0xF4)
        return -1;
    need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    if (c == 0xE0)
        lo = 0xA0;
    else if (c == 0xED)
        hi = 0x9F;
    else if (c == 0xF0)
        lo = 0x90;
    else if (c == 0xF4)
        hi = 0x8F;
    *code = (glyph__code_t)(c & (0x3F >> need));
    for (k = 1; k <= need; ++k) {
        const unsigned char next = glyph__text_byte(s + k, how);
        if (next < lo || next > hi) {
            *code = 0xFFFDu;
            return -(int)k;
        }
        *code = (glyph__code_t)(*code << 6 | (next & 0x3Fu));
        lo = 0x80;
        hi = 0xBF;
    }
    if (sizeof(glyph__code_t) < 4 && need == 3) {
        *code = 0xFFFDu;
        return -(int)(need + 1);
    }
    return need + 1;
}

/* The character of the next code point of UTF-8 text; GLYPH__NO_CHAR for one the font does
 * not hold and for a maximal part of a sequence that is not valid. */
static glyph__char_t glyph__utf8(const unsigned char** text, int how) {
    glyph__code_t code;
    const int bytes = glyph__utf8_extent(*text, how, &code);
    if (bytes < 0) {
        *text -= bytes;
        return GLYPH__NO_CHAR;
    }
    *text += bytes;
    return glyph__find_letter(code);
}

/* The glyph of a character in a form 1-4, or of the nearest form it holds (isolated for initial
 * and final, final for medial and isolated, then the next form it holds), or the box for a
 * character that holds none. */
static int glyph__glyph_of(glyph__char_t ch, int form) {
    const unsigned mask = glyph__forms_of(ch);
    int i, g;
    if (mask == 0)
        return GLYPH__BOX_GLYPH;
    if (!(mask & (1u << (form - 1))))
        form = form == 2 || form == 4 ? 3 : 4;
    while (!(mask & (1u << (form - 1))))
        form = form % 4 + 1;
    g = (int)GLYPH__READ_GLYPH(&glyph__first[ch / 8]);
    for (i = ch & ~7; i < ch; ++i) {
        /* the glyphs of the characters before it: as many as the usual forms of its joining type */
        const unsigned char c = GLYPH_READ8(&glyph__classes[i]);
        const unsigned char joining = (unsigned char)(c >> 4 & 7);
        g += (c & 128)                        ? glyph__count(glyph__forms_of((glyph__char_t)i))
             : joining == GLYPH_DUAL_JOINING  ? 4
             : joining == GLYPH_RIGHT_JOINING ? 2
                                              : 1;
    }
    return g + glyph__count(mask & ((1u << (form - 1)) - 1));
}

/* A glyph's record. */
struct glyph__metrics {
    unsigned advance; /* in 1/64 pixel */
    int width, height, left, top;
};

/* All ones in the low b bits, b from 0 to 16 (a constant where b is one). */
#define GLYPH__LOW_BITS(b) ((b) == 0 ? 0u : (2u << ((b) > 0 ? (b)-1 : 0)) - 1u)

/* The field of the records that starts at bit, of bits bits (at most 16, mask holds that many
 * low bits): read three bytes at a time, as the table holds two bytes after the last record. */
static unsigned glyph__field(glyph__bit_t bit, unsigned char bits, unsigned mask) {
    const unsigned char* p = &glyph__records[bit >> 3];
    const unsigned char shift = (unsigned char)(bit & 7);
    unsigned v = (unsigned)(GLYPH_READ8(p) | (unsigned)GLYPH_READ8(p + 1) << 8) >> shift;
    if (shift + bits > 16) /* the third byte's bits above the first two's */
        v |= (((unsigned)GLYPH_READ8(p + 2) << 8) >> shift) << 8;
    return v & mask;
}

/* Where the fields of a record start, from the record's first bit. */
#define GLYPH__WIDTH_AT GLYPH__ADVANCE_BITS
#define GLYPH__HEIGHT_AT (GLYPH__WIDTH_AT + GLYPH__WIDTH_BITS)
#define GLYPH__LEFT_AT (GLYPH__HEIGHT_AT + GLYPH__HEIGHT_BITS)
#define GLYPH__TOP_AT (GLYPH__LEFT_AT + GLYPH__LEFT_BITS)
#define GLYPH__SIZE_AT (GLYPH__TOP_AT + GLYPH__TOP_BITS) /* an antialiased font's */

/* Record r (glyph g's at phase p is g * GLYPH__PHASES + p), or only its advance (the rest 0)
 * unless whole is set. */
static void glyph__metrics_of(int r, struct glyph__metrics* m, int whole) {
    const glyph__bit_t record = (glyph__bit_t)r * GLYPH__RECORD_BITS;
    unsigned size, place;
    m->advance = glyph__field(record, GLYPH__ADVANCE_BITS, GLYPH__LOW_BITS(GLYPH__ADVANCE_BITS));
    if (!whole) {
        m->width = m->height = m->left = m->top = 0;
        return;
    }
    /* width and height side by side, then left and top: two reads of at most 16 bits */
    size = glyph__field(record + GLYPH__WIDTH_AT, GLYPH__WIDTH_BITS + GLYPH__HEIGHT_BITS,
                        GLYPH__LOW_BITS(GLYPH__WIDTH_BITS + GLYPH__HEIGHT_BITS));
    place = glyph__field(record + GLYPH__LEFT_AT, GLYPH__LEFT_BITS + GLYPH__TOP_BITS,
                         GLYPH__LOW_BITS(GLYPH__LEFT_BITS + GLYPH__TOP_BITS));
    m->width = (int)(size & GLYPH__LOW_BITS(GLYPH__WIDTH_BITS));
    m->height = (int)(size >> GLYPH__WIDTH_BITS);
    m->left = (int)(place & GLYPH__LOW_BITS(GLYPH__LEFT_BITS)) + GLYPH__LEFT_MIN;
    m->top = (int)(place >> GLYPH__LEFT_BITS) + GLYPH__TOP_MIN;
}

/* Where the pixels of record r start in glyph__bitmaps: in bits (dense, and the coverage of an
 * antialiased font) or bytes (padded). */
static glyph__bit_t glyph__start_of(int r) {
    glyph__bit_t at = (glyph__bit_t)GLYPH__READ_OFFSET(&glyph__bitmap_at[r / 8]);
    glyph__bit_t record = (glyph__bit_t)(r & ~7) * GLYPH__RECORD_BITS;
    int k;
    for (k = r & 7; k > 0; --k, record += GLYPH__RECORD_BITS) {
#if GLYPH__BPP > 1
        /* only the sizes of the records before it */
        at += glyph__field(record + GLYPH__SIZE_AT, GLYPH__SIZE_BITS, GLYPH__LOW_BITS(GLYPH__SIZE_BITS));
#else
        /* only the width and height of the glyphs before it, side by side in the record */
        const unsigned wh = glyph__field(record + GLYPH__WIDTH_AT, GLYPH__WIDTH_BITS + GLYPH__HEIGHT_BITS,
                                         GLYPH__LOW_BITS(GLYPH__WIDTH_BITS + GLYPH__HEIGHT_BITS));
        const unsigned w = wh & GLYPH__LOW_BITS(GLYPH__WIDTH_BITS), h = wh >> GLYPH__WIDTH_BITS;
#if GLYPH__PACKING == 0
        at += (glyph__bit_t)w * h;
#else
        at += GLYPH__BYTES_OF(w, h);
#endif
#endif
    }
    return at;
}

#if GLYPH__BPP > 1
#define GLYPH__ALPHA_STEP (255u / (GLYPH__LEVELS - 1)) /* the alpha of level 1 */

/* Reads an antialiased font's coverage bit by bit: the byte at p, the next bit in mask. */
struct glyph__bits {
    const unsigned char* p;
    unsigned char byte, mask;
};

static void glyph__start_bits(struct glyph__bits* b, glyph__bit_t start) {
    b->p = &glyph__bitmaps[start >> 3];
    b->byte = GLYPH_READ8(b->p);
    b->mask = (unsigned char)(1u << (start & 7));
}

/* The next symbol of the coverage: the prefix code's lengths counted up until the code read so
 * far is among those of its length, from the shortest length the code has (the table holds a
 * byte after the last bit). */
static unsigned glyph__symbol(struct glyph__bits* b) {
    const unsigned char* p = b->p;
    unsigned char byte = b->byte, mask = b->mask, length;
    unsigned code = 0, first = 0, index = 0, symbol = 0;
    for (length = 1;; ++length) {
        code |= (byte & mask) != 0;
        mask = (unsigned char)(mask << 1);
        if (mask == 0) {
            mask = 1;
            byte = GLYPH_READ8(++p);
        }
        if (length >= GLYPH__CODE_MIN) { /* (no codes are shorter) */
            const unsigned count = GLYPH__READ_COUNT(&glyph__code_counts[length - 1]);
            if (code < first + count) {
                symbol = GLYPH__READ_SYMBOL(&glyph__code_symbols[index + code - first]);
                break;
            }
            if (length == GLYPH__CODE_MAX)
                break; /* no code: the row ends */
            index += count;
            first = (first + count) << 1;
        }
        code <<= 1;
    }
    b->p = p;
    b->byte = byte;
    b->mask = mask;
    return symbol;
}
#endif

/* Whether pixel (x, y), inside the glyph, holds ink (an antialiased font's: coverage of at least
 * half). */
static int glyph__ink(glyph__bit_t start, const struct glyph__metrics* m, int x, int y) {
#if GLYPH__BPP > 1
    struct glyph__bits b;
    int at = 0, row = 0;
    glyph__start_bits(&b, start);
    while (row < m->height) {
        const unsigned s = glyph__symbol(&b);
        if (s > 0 && s < GLYPH__LEVELS) {
            if (row == y && at == x)
                return s * GLYPH__ALPHA_STEP >= 128;
            ++at;
        } else if (s == 0) {
            if (row == y)
                return 0;
            at = m->width;
        } else {
            at += (int)(s - GLYPH__LEVELS + 1);
            if (row == y && at > x)
                return 0;
        }
        if (at >= m->width) {
            at = 0;
            ++row;
        }
    }
    return 0;
#elif GLYPH__PACKING == 0
    const glyph__bit_t bit = start + (glyph__bit_t)y * (unsigned)m->width + (unsigned)x;
    return (GLYPH_READ8(&glyph__bitmaps[bit >> 3]) >> (bit & 7)) & 1;
#else
    return (GLYPH_READ8(&glyph__bitmaps[start + GLYPH__BYTE_OF(m->width, x, y)]) >> GLYPH__BIT_OF(x, y)) & 1;
#endif
}

/* The kerning of glyph a followed by glyph b in reading order, in 1/64 pixel. */
static int glyph__kerning(int a, int b) {
    int lo = 0, hi = GLYPH__KERNS;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int first = (int)GLYPH__READ_GLYPH(&glyph__kern_first[mid]);
        const int second = (int)GLYPH__READ_GLYPH(&glyph__kern_second[mid]);
        if (first == a && second == b) {
            const unsigned v = GLYPH_READ16(&glyph__kern_adjust[mid]);
            return v >= 32768u ? -(int)(65535u - v) - 1 : (int)v;
        }
        if (first < a || (first == a && second < b))
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

/* The entry of mark glyph mark over base glyph base in the marks' tables, or -1: the mark then
 * stands as it stands over alef. */
static int glyph__mark_entry(int base, int mark) {
    int lo = 0, hi = GLYPH__MARKS;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int b = (int)GLYPH__READ_GLYPH(&glyph__mark_base[mid]);
        const int m = (int)GLYPH__READ_GLYPH(&glyph__mark_mark[mid]);
        if (b == base && m == mark)
            return mid;
        if (b < base || (b == base && m < mark))
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

/* The mirror entry of a character, or -1. */
static int glyph__mirror_entry(glyph__char_t ch) {
    int m;
    for (m = 0; m < GLYPH__MIRRORS; ++m)
        if (GLYPH__READ_CHAR(&glyph__mirror_of[m]) == ch)
            return m;
    return -1;
}

/* Reads the line into items, at most max of them; returns their count. */
static int glyph__read(const char* text, int how, struct glyph__item* items, int max) {
    const unsigned char* s = (const unsigned char*)text;
    int n = 0;
    if (s == NULL)
        return 0;
    for (; n < max; ++n) {
        const unsigned char b = glyph__text_byte(s, how);
        glyph__char_t ch;
        /* (one test of an ordinary character: the ends are all below the space) */
        if (b < ' ' && (b == 0 || ((how & GLYPH__PARAGRAPH) && (b == '\n' || b == '\r'))))
            break;
        if (how & GLYPH__1256) {
            ch = glyph__find_1256(glyph__text_byte(s++, how));
        } else {
            ch = glyph__utf8(&s, how);
        }
        items[n].ch = ch;
        items[n].form = 4;
        items[n].type = (unsigned char)glyph__bidi_of(ch);
    }
    return n;
}

#define GLYPH__JOINING_1256(byte) glyph__joining_of(glyph__find_1256(byte))
#include "font_forms.c"

/* The forms by the joining rules, and lam + alef joined into the ligature. */
static void glyph__join(struct glyph__item* items, int n) {
    int i, j, prev = GLYPH_NON_JOINING;
    for (i = 0; i < n; ++i) {
        const int c = glyph__joining_of(items[i].ch);
        int next = GLYPH_NON_JOINING;
        if (c == GLYPH_TRANSPARENT)
            continue;
        for (j = i + 1; j < n; ++j) {
            const int t = glyph__joining_of(items[j].ch);
            if (t != GLYPH_TRANSPARENT) {
                next = t;
                break;
            }
        }
        items[i].form = (unsigned char)glyph__form_between(prev, c, next);
        prev = c;
    }
    for (i = 0; i + 1 < n; ++i) {
        int l;
        if (items[i].ch == GLYPH__NO_CHAR || items[i].ch != GLYPH__LAM || (items[i].form & GLYPH__HIDDEN))
            continue;
        for (l = 0; l < GLYPH__LIGATURES; ++l) {
            if (GLYPH__READ_CHAR(&glyph__lig_alef[l]) == items[i + 1].ch &&
                items[i + 1].ch != GLYPH__NO_CHAR) {
                const int joined = items[i].form == 2 || items[i].form == 3;
                items[i].form = (unsigned char)((joined ? 3 : 4) | GLYPH__LIGATURE | l << 5);
                items[i + 1].form = (unsigned char)(items[i + 1].form | GLYPH__HIDDEN);
                break;
            }
        }
    }
}

/* The next item after i that the bidirectional rules see (boundary neutrals are passed
 * over), or n; the one before i, or GLYPH__NOWHERE. */
static glyph__index_t glyph__next_seen(const struct glyph__item* items, glyph__index_t n, glyph__index_t i) {
    while (++i < n && items[i].type == GLYPH__BN) {
    }
    return i;
}
static glyph__index_t glyph__prev_seen(const struct glyph__item* items, glyph__index_t i) {
    while (i-- > 0)
        if (items[i].type != GLYPH__BN)
            return i;
    return GLYPH__NOWHERE;
}

/* Strong direction for the neutral rules: L, or R for R, AL, EN, AN; GLYPH__NOWHERE for others. */
static unsigned char glyph__strong(unsigned char t) {
    if (t == GLYPH__L)
        return GLYPH__L;
    if (t == GLYPH__R || t == GLYPH__AL || t == GLYPH__EN || t == GLYPH__AN)
        return GLYPH__R;
    return GLYPH__NOWHERE;
}

static int glyph__neutral(unsigned char t) {
    return t >= GLYPH__B && t <= GLYPH__ON;
}

/* The weak-type rules W1-W7 of a right-to-left paragraph without embeddings. */
static void glyph__weak(struct glyph__item* items, glyph__index_t n) {
    glyph__index_t i, j, p, q;
    unsigned char before = GLYPH__R, strong = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W1, W2, W3 */
        unsigned char t = items[i].type;
        if (t == GLYPH__BN)
            continue;
        if (t == GLYPH__NSM)
            t = before;
        before = t;
        if (t == GLYPH__L || t == GLYPH__R || t == GLYPH__AL)
            strong = t;
        else if (t == GLYPH__EN && strong == GLYPH__AL)
            t = GLYPH__AN;
        items[i].type = t == GLYPH__AL ? GLYPH__R : t;
    }
    for (i = 0; i < n; ++i) { /* W4 */
        const unsigned char t = items[i].type;
        if (t != GLYPH__ES && t != GLYPH__CS)
            continue;
        p = glyph__prev_seen(items, i);
        q = glyph__next_seen(items, n, i);
        if (p == GLYPH__NOWHERE || q >= n || items[p].type != items[q].type)
            continue;
        if (items[p].type == GLYPH__EN || (t == GLYPH__CS && items[p].type == GLYPH__AN))
            items[i].type = items[p].type;
    }
    for (i = 0; i < n; ++i) { /* W5 */
        if (items[i].type != GLYPH__ET)
            continue;
        for (j = i; j < n && (items[j].type == GLYPH__ET || items[j].type == GLYPH__BN); ++j) {
        }
        p = glyph__prev_seen(items, i);
        if ((p != GLYPH__NOWHERE && items[p].type == GLYPH__EN) || (j < n && items[j].type == GLYPH__EN))
            for (; i < j; ++i)
                if (items[i].type == GLYPH__ET)
                    items[i].type = GLYPH__EN;
        i = (glyph__index_t)(j - 1);
    }
    strong = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W6, W7 */
        const unsigned char t = items[i].type;
        if (t == GLYPH__ES || t == GLYPH__ET || t == GLYPH__CS)
            items[i].type = GLYPH__ON;
        else if (t == GLYPH__L || t == GLYPH__R)
            strong = t;
        else if (t == GLYPH__EN && strong == GLYPH__L)
            items[i].type = GLYPH__L;
    }
}

/* Sets a bracket of a pair, and the marks after it, to a direction (rule N0). */
static void glyph__set_bracket(struct glyph__item* items, glyph__index_t n, glyph__index_t i,
                               unsigned char dir) {
    items[i].type = dir;
    while (++i < n) {
        const int original = glyph__bidi_of(items[i].ch);
        if (original == GLYPH__NSM)
            items[i].type = dir;
        else if (original != GLYPH__BN)
            break;
    }
}

/* The strong direction nearest before i, the paragraph's (R) at the start. */
static unsigned char glyph__strong_before(const struct glyph__item* items, glyph__index_t i) {
    while (i-- > 0) {
        const unsigned char s = glyph__strong(items[i].type);
        if (s != GLYPH__NOWHERE)
            return s;
    }
    return GLYPH__R;
}

/* Rule N0: paired brackets take the direction of what they enclose. */
static void glyph__brackets(struct glyph__item* items, glyph__index_t n) {
    glyph__index_t open_at[GLYPH__BRACKET_DEPTH], pair_open[GLYPH__BRACKET_DEPTH],
        pair_close[GLYPH__BRACKET_DEPTH];
    glyph__char_t closer[GLYPH__BRACKET_DEPTH];
    unsigned char depth = 0, pairs = 0, k;
    glyph__index_t i, j;
    if (GLYPH__MIRRORS == 0)
        return;
    for (i = 0; i < n && pairs < GLYPH__BRACKET_DEPTH; ++i) {
        int m;
        unsigned char kind;
        if (items[i].type != GLYPH__ON || items[i].ch == GLYPH__NO_CHAR)
            continue;
        m = glyph__mirror_entry(items[i].ch);
        if (m < 0)
            continue;
        kind = GLYPH_READ8(&glyph__mirror_kind[m]);
        if (kind == 1) {
            if (depth == GLYPH__BRACKET_DEPTH)
                break;
            open_at[depth] = i;
            closer[depth] = GLYPH__READ_CHAR(&glyph__mirror_to[m]);
            ++depth;
        } else if (kind == 2) {
            for (k = depth; k > 0 && closer[k - 1] != items[i].ch; --k) {
            }
            if (k == 0)
                continue;
            depth = (unsigned char)(k - 1);
            pair_open[pairs] = open_at[depth];
            pair_close[pairs] = i;
            ++pairs;
        }
    }
    /* The pairs in the order of their opening brackets. */
    for (j = 0; j < n; ++j) {
        glyph__index_t o, c;
        unsigned char inside = 0, dir;
        for (k = 0; k < pairs && pair_open[k] != j; ++k) {
        }
        if (k == pairs)
            continue;
        o = j;
        c = pair_close[k];
        for (i = (glyph__index_t)(o + 1); i < c; ++i) {
            const unsigned char s = glyph__strong(items[i].type);
            if (s != GLYPH__NOWHERE)
                inside |= (unsigned char)(1u << s);
        }
        if (inside == 0)
            continue;
        dir = (inside & (1u << GLYPH__R)) ? GLYPH__R : glyph__strong_before(items, o);
        glyph__set_bracket(items, n, o, dir);
        glyph__set_bracket(items, n, c, dir);
    }
}

/* Rules N1, N2, I1-I2 and L1: each item's type becomes its level, 1 or 2. */
static void glyph__levels(struct glyph__item* items, glyph__index_t n) {
    glyph__index_t i, j;
    unsigned char trailing = 1;
    for (i = 0; i < n; ++i) {
        unsigned char before, after = GLYPH__R, dir;
        if (!glyph__neutral(items[i].type))
            continue;
        for (j = i; j < n && (glyph__neutral(items[j].type) || items[j].type == GLYPH__BN); ++j) {
        }
        before = glyph__strong_before(items, i);
        if (j < n)
            after = glyph__strong(items[j].type);
        dir = before == after ? before : GLYPH__R;
        for (; i < j; ++i)
            if (items[i].type != GLYPH__BN)
                items[i].type = dir;
        i = (glyph__index_t)(j - 1);
    }
    for (i = 0; i < n; ++i) {
        const unsigned char t = items[i].type;
        if (t == GLYPH__BN)
            items[i].type = i > 0 ? items[i - 1].type : 1;
        else
            items[i].type = t == GLYPH__L || t == GLYPH__EN || t == GLYPH__AN ? 2 : 1;
    }
    /* L1: segment separators, and blanks before them or at the end, at the paragraph's level. */
    for (i = n; i-- > 0;) {
        const int original = glyph__bidi_of(items[i].ch);
        if (original == GLYPH__S || original == GLYPH__B)
            trailing = 1;
        else if (original != GLYPH__WS && original != GLYPH__BN)
            trailing = 0;
        if (trailing)
            items[i].type = 1;
    }
}

/* The span form of a drawing: its plot is glyph__spans_sink and its ctx a struct glyph__spans,
 * and each glyph is given as runs of pixels along its rows instead of one pixel at a time. */
struct glyph__spans {
    void (*span)(int x, int y, int count, unsigned alpha, void* ctx);
    void* ctx;
};

static void glyph__spans_sink(int x, int y, void* ctx) {
    const struct glyph__spans* s = (const struct glyph__spans*)ctx;
    s->span(x, y, 1, 255, s->ctx);
}

/* Where a glyph's row is drawn: the drawing's span routine with its ctx, or else its plot and
 * ctx; the column of the glyph's left edge and the row. */
struct glyph__row_at {
    void (*span)(int x, int y, int count, unsigned alpha, void* ctx);
    void (*plot)(int x, int y, void* ctx);
    void* ctx;
    int x, y;
};

/* The pixels of a run, one plot each. */
static void glyph__plot_run(const struct glyph__row_at* at, unsigned char from, unsigned char to) {
    for (; from < to; ++from)
        at->plot(at->x + from, at->y, at->ctx);
}

#if GLYPH__BPP == 1
/* A run of ink of a glyph's row, from column from to column to (not included). */
static void glyph__run(const struct glyph__row_at* at, unsigned char from, unsigned char to) {
    if (at->span != NULL)
        at->span(at->x + from, at->y, to - from, 255, at->ctx);
    else
        glyph__plot_run(at, from, to);
}
#endif

#define GLYPH__NO_RUN 255

#if GLYPH__BPP > 1
/* A run of pixels of one level of an antialiased glyph's row, from column from to column to (not
 * included): a span of its alpha, or where that is at least half, a plot for each pixel. */
static void glyph__level_run(const struct glyph__row_at* at, unsigned char from, unsigned char to,
                             unsigned level) {
    const unsigned alpha = level * GLYPH__ALPHA_STEP;
    if (at->span != NULL)
        at->span(at->x + from, at->y, to - from, alpha, at->ctx);
    else if (alpha >= 128)
        glyph__plot_run(at, from, to);
}
#endif

#if GLYPH__BPP > 1
/* Draws row at->y of an antialiased glyph of the given width, decoding its symbols from b: each
 * run of pixels of one level is given as it ends. The level of the last run is kept in
 * *level_of_run from row to row, as a register the compiler needs not clear again. */
static void glyph__level_row(const struct glyph__row_at* at, struct glyph__bits* b, unsigned char width,
                             unsigned* level_of_run) {
    unsigned char x, run;
    unsigned level = *level_of_run;
    run = GLYPH__NO_RUN; /* where the run of pixels of one level began */
    x = 0;
    while (x < width) {
        const unsigned s = glyph__symbol(b);
        if (s > 0 && s < GLYPH__LEVELS) { /* a pixel of level s */
            if (run != GLYPH__NO_RUN && s != level) {
                glyph__level_run(at, run, x, level);
                run = GLYPH__NO_RUN;
            }
            if (run == GLYPH__NO_RUN) {
                run = x;
                level = s;
            }
            ++x;
            continue;
        }
        if (run != GLYPH__NO_RUN) {
            glyph__level_run(at, run, x, level);
            run = GLYPH__NO_RUN;
        }
        if (s == 0) /* the rest of the row is blank */
            break;
        x = (unsigned char)(x + s - GLYPH__LEVELS + 1);
    }
    if (run != GLYPH__NO_RUN)
        glyph__level_run(at, run, x, level);
    *level_of_run = level;
}
#elif GLYPH__PACKING == 0
/* The pixels of a one-bit glyph run on from row to row: glyph__plot_glyph follows them itself. */
#else
/* Draws row y of the one-bit glyph of the given width whose pixels start at bit start, as runs of
 * ink. */
static void glyph__packed_row(const struct glyph__row_at* at, glyph__bit_t start,
                              const struct glyph__metrics* m, unsigned char width, unsigned char y) {
    unsigned char x, run = GLYPH__NO_RUN; /* where the run of ink being followed began */
    for (x = 0; x < width; ++x) {
        if (glyph__ink(start, m, x, y)) {
            if (run == GLYPH__NO_RUN)
                run = x;
        } else if (run != GLYPH__NO_RUN) {
            glyph__run(at, run, x);
            run = GLYPH__NO_RUN;
        }
    }
    if (run != GLYPH__NO_RUN)
        glyph__run(at, run, width);
}
#endif

/* Draws the glyph of record r with its top left at (x0, y0), as runs of ink along its rows: a
 * span for each, or a plot for each of their pixels. An antialiased glyph's row is decoded a
 * symbol at a time, each run of pixels of one level given as it ends: no row is kept. */
static void glyph__plot_glyph(int r, const struct glyph__metrics* m, int x0, int y0,
                              void (*plot)(int x, int y, void* ctx), void* ctx) {
    const glyph__bit_t start = glyph__start_of(r);
#if GLYPH__BPP > 1
    const unsigned char width = (unsigned char)m->width, height = (unsigned char)m->height;
    struct glyph__row_at at;
    unsigned char y;
    struct glyph__bits b;
    unsigned level = 0;
    glyph__start_bits(&b, start);
#elif GLYPH__PACKING == 0
    const unsigned char width = (unsigned char)m->width, height = (unsigned char)m->height;
    struct glyph__row_at at;
    unsigned char x, y, run;
    /* The pixels run on from row to row (the tables hold a byte after the last pixel). */
    const unsigned char* p = &glyph__bitmaps[start >> 3];
    unsigned char bits = GLYPH_READ8(p), mask = (unsigned char)(1u << (start & 7));
#else
    const unsigned char width = (unsigned char)m->width, height = (unsigned char)m->height;
    struct glyph__row_at at;
    unsigned char y;
#endif
    if (plot == glyph__spans_sink) {
        at.span = ((const struct glyph__spans*)ctx)->span;
        at.ctx = ((const struct glyph__spans*)ctx)->ctx;
    } else {
        at.span = NULL;
        at.ctx = ctx;
    }
    at.plot = plot;
    at.x = x0;
    at.y = y0;
    for (y = 0; y < height; ++y, ++at.y) {
#if GLYPH__BPP > 1
        glyph__level_row(&at, &b, width, &level);
#elif GLYPH__PACKING == 0
#define GLYPH__NEXT_PIXEL()                                                                                  \
    do {                                                                                                     \
        ++x;                                                                                                 \
        mask = (unsigned char)(mask << 1);                                                                   \
        if (mask == 0) {                                                                                     \
            mask = 1;                                                                                        \
            bits = GLYPH_READ8(++p);                                                                         \
        }                                                                                                    \
    } while (0)
        x = 0;
        for (;;) {
            while (x < width && !(bits & mask))
                GLYPH__NEXT_PIXEL();
            if (x == width)
                break;
            run = x; /* a run of ink from here */
            while (x < width && (bits & mask))
                GLYPH__NEXT_PIXEL();
            glyph__run(&at, run, x);
        }
#undef GLYPH__NEXT_PIXEL
#else
        glyph__packed_row(&at, start, m, width, y);
#endif
    }
}

/* The glyph an item draws at a level. */
static int glyph__glyph_at(const struct glyph__item* item, int level, glyph__char_t* drawn) {
    glyph__char_t ch = item->ch;
    const int form = item->form & GLYPH__FORM_MASK;
    *drawn = ch;
    if (ch == GLYPH__NO_CHAR)
        return GLYPH__BOX_GLYPH;
    if (item->form & GLYPH__LIGATURE) {
        const int l = item->form >> 5;
        return (int)GLYPH__READ_GLYPH(&glyph__lig_glyph[2 * l + (form == 3)]);
    }
    if (level == 1 && glyph__bidi_of(ch) == GLYPH__ON) { /* only neutrals are mirrored */
        const int m = glyph__mirror_entry(ch);
        if (m >= 0 && GLYPH__READ_CHAR(&glyph__mirror_to[m]) != GLYPH__NO_CHAR)
            ch = GLYPH__READ_CHAR(&glyph__mirror_to[m]);
    }
    *drawn = ch;
    return glyph__glyph_of(ch, form);
}

/* Reads a line and gives each of its characters its form and level; returns their count. */
/* The forms and levels of characters read. */
static void glyph__resolve(struct glyph__item* items, int n) {
    glyph__join(items, (glyph__index_t)n);
    glyph__weak(items, (glyph__index_t)n);
    glyph__brackets(items, (glyph__index_t)n);
    glyph__levels(items, (glyph__index_t)n);
}

static int glyph__shape_line(const char* text, int how, struct glyph__item* items) {
    const int n = glyph__read(text, how, items, GLYPH_MAX_LINE);
    glyph__resolve(items, n);
    return n;
}

/* A glyph of a line where the walk puts it. */
struct glyph__put {
    const struct glyph__item* item;
    glyph__char_t drawn; /* the character drawn, after mirroring */
    int g;               /* the glyph, GLYPH__BOX_GLYPH for the box */
    int record;          /* its record: g * GLYPH__PHASES + the phase of its pen */
    struct glyph__metrics m;
    int x, y; /* the top left of its bitmap */
};

/* A walk over a shaped line from its right end, glyph by glyph: the pen starts right64 (in
 * 1/64 pixel) right of column x and goes left, each glyph standing at its pen rounded down. */
struct glyph__walker {
    const struct glyph__item* items;
    glyph__index_t n;
    glyph__index_t i, end, k; /* the run of items [i, end), and the next place k in it */
    unsigned char level;      /* the run's */
    int x, y_top, baseline;
    unsigned char near; /* x and y_top within half the int range: no glyph can reach beyond it */
    unsigned right64;
    unsigned used; /* how far the pen has gone left of the right end, in 1/64 pixel */
    int last, last_level;
    int whole; /* each glyph's whole record, else (for a width) only its advance */
};

static void glyph__start_walk(struct glyph__walker* w, const struct glyph__item* items, int n, int x,
                              unsigned right64, int y_top) {
    w->items = items;
    w->n = (glyph__index_t)n;
    w->i = w->end = w->k = w->level = 0;
    w->x = x;
    w->y_top = y_top;
    /* a line reaches less than a quarter of the int range from its start (the pen's way is at
     * most 1/64 of an unsigned, a glyph's figures a few hundred pixels) */
    w->near = x >= INT_MIN / 2 && x <= INT_MAX / 2 && y_top >= INT_MIN / 2 && y_top <= INT_MAX / 2;
    w->baseline = w->near ? y_top + GLYPH__ASCENT : 0;
    w->right64 = right64;
    w->used = 0;
    w->last = -1;
    w->last_level = 0;
    w->whole = 1;
}

/* The walk's next glyph, into put; 0 after the last. */
static int glyph__next_glyph(struct glyph__walker* w, struct glyph__put* put) {
    int pen;
    int carry = 0; /* a pixel more to the right, for an antialiased glyph's nearest phase */
    for (;;) {
        if (w->k == w->end - w->i) {
            /* The next run; one at level 2 reads left to right: its last item stands at its right end. */
            w->i = w->end;
            if (w->i >= w->n)
                return 0;
            w->level = w->items[w->i].type;
            w->end = (glyph__index_t)(w->i + 1);
            w->k = 0;
            if (w->level == 2)
                while (w->end < w->n && w->items[w->end].type == 2)
                    ++w->end;
        }
        put->item = &w->items[w->level == 2 ? w->end - 1 - w->k : w->i + w->k];
        ++w->k;
        if (!(put->item->form & GLYPH__HIDDEN))
            break;
    }
    put->g = glyph__glyph_at(put->item, w->level, &put->drawn);
    put->record = put->g * GLYPH__PHASES;
    glyph__metrics_of(put->record, &put->m, w->whole);
    if (put->m.advance != 0 && put->g != GLYPH__BOX_GLYPH) {
        if (GLYPH__KERNS > 0 && w->last >= 0 && w->level == w->last_level)
            put->m.advance +=
                (unsigned)(w->level == 1 ? glyph__kerning(w->last, put->g) : glyph__kerning(put->g, w->last));
        w->last = put->g;
        w->last_level = w->level;
    }
    w->used += put->m.advance;
#if GLYPH__BPP > 1
    if (w->whole) {
        /* An antialiased glyph is drawn from its phase nearest the quarter of a pixel its pen is
         * in, as the engine places a glyph between two pixels at a quarter; past the last phase
         * comes the next pixel's first. */
        const unsigned quarter = ((w->right64 - w->used) & 63u) >> 4;
        const unsigned step = (quarter * GLYPH__PHASES + 2) >> 2;
        if (step == GLYPH__PHASES)
            carry = 1;
        else if (step != 0) {
            const unsigned advance = put->m.advance;
            put->record += (int)step;
            glyph__metrics_of(put->record, &put->m, 1);
            put->m.advance = advance;
        }
    }
#endif
    /* the pen stands (right64 - used) / 64 right of x, rounded down */
    pen =
        w->used <= w->right64 ? (int)((w->right64 - w->used) >> 6) : -(int)((w->used - w->right64 + 63) >> 6);
    pen += carry;
    /* a mark over the glyph before it (the last that moved the pen), where the engine puts it */
    if (GLYPH__MARKS > 0 && put->m.advance == 0 && w->whole && w->last >= 0 &&
        glyph__joining_of(put->item->ch) == GLYPH_TRANSPARENT) {
        const int e = glyph__mark_entry(w->last, put->g);
        if (e >= 0) {
            /* its origin from the base's pen, in 1/64 pixel, and the column rounded down */
            const long at =
                (long)w->right64 - (long)w->used + (long)GLYPH_READ16(&glyph__mark_dx[e]) - 32768L;
            pen = at >= 0 ? (int)(at >> 6) : -(int)((-at + 63) >> 6);
            put->m.top += (int)GLYPH_READ8(&glyph__mark_dy[e]) - 128;
        }
    }
    if (w->near) {
        put->x = w->x + pen + put->m.left;
        put->y = w->baseline + put->m.top;
    } else if (!glyph__fits(w->x, pen + put->m.left, put->m.width, &put->x) ||
               !glyph__fits(w->y_top, GLYPH__ASCENT + put->m.top, put->m.height, &put->y)) {
        /* left out: a glyph of no pixels, at the line's start */
        put->x = w->x;
        put->y = w->y_top;
        put->m.width = put->m.height = 0;
    }
    return 1;
}

/* How far the pen goes over a shaped line, in 1/64 pixel. */
static unsigned glyph__width64(const struct glyph__item* items, int n) {
    struct glyph__walker w;
    struct glyph__put put;
    glyph__start_walk(&w, items, n, 0, 0, 0);
    w.whole = 0;
    while (glyph__next_glyph(&w, &put)) {
    }
    return w.used;
}

/* A line is shaped once and walked to draw it as a desktop engine lays out a right-to-left line:
 * its right end at x (x_right), the pen starting there and going left, or, when left is set, its
 * left end at x (x_left), the pen starting the line's width to the right of it (which takes a
 * walk more, for the width); returns the width in pixels. */
static int glyph__draw(const char* text, int how, int x, int left, int y_top,
                       void (*plot)(int x, int y, void* ctx), void* ctx) {
    struct glyph__item items[GLYPH_MAX_LINE];
    struct glyph__walker w;
    struct glyph__put put;
    const int n = glyph__shape_line(text, how, items);
    glyph__start_walk(&w, items, n, x, left && plot != NULL ? glyph__width64(items, n) : 0, y_top);
    w.whole = plot != NULL;
    while (glyph__next_glyph(&w, &put))
        if (plot != NULL)
            glyph__plot_glyph(put.record, &put.m, put.x, put.y, plot, ctx);
    return (int)((w.used + 63) >> 6);
}

static int glyph__width(const char* text, int how) {
    return glyph__draw(text, how, 0, 0, 0, NULL, NULL);
}

GLYPH__DEF int glyph_draw_utf8(const char* text, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, 0, x_right, 0, y_top, plot, ctx);
}

GLYPH__DEF int glyph_draw_utf8_left(const char* text, int x_left, int y_top,
                                    void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, 0, x_left, 1, y_top, plot, ctx);
}

/* A page buffer: byte x + (y / 8) * width holds column x of rows y & ~7 to (y & ~7) + 7, row y in
 * bit y % 8, as SSD1306-style controllers take it. */
struct glyph__pages {
    unsigned char* buffer;
    int width, height;
};

/* Sets one pixel of the page buffer, if it falls inside. */
static void glyph__pages_pixel(const struct glyph__pages* pages, int x, int y) {
    if (x >= 0 && y >= 0 && x < pages->width && y < pages->height)
        pages->buffer[(unsigned)(y >> 3) * (unsigned)pages->width + (unsigned)x] |=
            (unsigned char)(1u << (y & 7));
}

/* Sets a glyph's ink in the page buffer, clipped to it. A glyph wholly inside, as nearly every
 * glyph is, is written straight from its bits: each byte's bits that fall in one row at a time,
 * a blank rest of a byte passed over at once, each ink pixel one OR into its byte. An antialiased
 * glyph sets the pixels of coverage at least half, as plot gets them. */
/* A pixel into a page buffer, for the box and an antialiased glyph. */
static void glyph__pages_plot(int x, int y, void* ctx) {
    glyph__pages_pixel((const struct glyph__pages*)ctx, x, y);
}
static void glyph__pages_glyph(const struct glyph__pages* pages, int g, const struct glyph__metrics* m,
                               int x0, int y0) {
    const unsigned char w = (unsigned char)m->width, h = (unsigned char)m->height;
    glyph__bit_t start;
    unsigned char x, y;
    if (w == 0 || h == 0 || x0 >= pages->width || y0 >= pages->height || x0 + w <= 0 || y0 + h <= 0)
        return;
    start = glyph__start_of(g);
#if GLYPH__BPP > 1
    glyph__plot_glyph(g, m, x0, y0, glyph__pages_plot, (void*)pages);
    return;
#elif GLYPH__PACKING == 0
    if (x0 >= 0 && y0 >= 0 && x0 + w <= pages->width && y0 + h <= pages->height) {
        /* the bits run on from row to row, the first in bit 0 */
        const unsigned char* p = &glyph__bitmaps[start >> 3];
        unsigned char bits = (unsigned char)(GLYPH_READ8(p) >> (start & 7));
        unsigned char avail = (unsigned char)(8 - (start & 7)); /* bits of this byte not yet taken */
        unsigned char mask = (unsigned char)(1u << (y0 & 7));
        unsigned char* line = pages->buffer + (unsigned)(y0 >> 3) * (unsigned)pages->width + (unsigned)x0;
        x = 0;
        y = 0;
        for (;;) {
            if (bits == 0) {
                /* the rest of the byte is blank: pass over it, into the rows below */
                x = (unsigned char)(x + avail);
                while (x >= w) {
                    x = (unsigned char)(x - w);
                    if (++y == h)
                        return;
                    mask = (unsigned char)(mask << 1);
                    if (mask == 0) {
                        mask = 1;
                        line += pages->width;
                    }
                }
                bits = GLYPH_READ8(++p);
                avail = 8;
            } else {
                /* the byte's bits that stand in this row */
                unsigned char n = (unsigned char)(w - x < avail ? w - x : avail);
                unsigned char* out = line + x;
                x = (unsigned char)(x + n);
                avail = (unsigned char)(avail - n);
                do {
                    if (bits & 1)
                        *out |= mask;
                    bits >>= 1;
                    ++out;
                } while (--n != 0 && bits != 0);
                if (x == w) {
                    x = 0;
                    if (++y == h)
                        return;
                    mask = (unsigned char)(mask << 1);
                    if (mask == 0) {
                        mask = 1;
                        line += pages->width;
                    }
                }
            }
        }
    }
#endif
    /* across an edge of the buffer: pixel by pixel */
    for (y = 0; y < h; ++y)
        for (x = 0; x < w; ++x)
            if (glyph__ink(start, m, x, y))
                glyph__pages_pixel(pages, x0 + x, y0 + y);
}

static int glyph__draw_pages(unsigned char* buffer, int width, int height, const char* text, int how,
                             int x_right, int y_top) {
    struct glyph__item items[GLYPH_MAX_LINE];
    struct glyph__pages pages;
    struct glyph__walker w;
    struct glyph__put put;
    pages.buffer = buffer;
    pages.width = buffer == NULL || height <= 0 ? 0 : width; /* no buffer: every glyph falls outside */
    pages.height = height;
    glyph__start_walk(&w, items, glyph__shape_line(text, how, items), x_right, 0, y_top);
    while (glyph__next_glyph(&w, &put))
        glyph__pages_glyph(&pages, put.record, &put.m, put.x, put.y);
    return (int)((w.used + 63) >> 6);
}

GLYPH__DEF int glyph_draw_pages(unsigned char* buffer, int width, int height, const char* text, int x_right,
                                int y_top) {
    return glyph__draw_pages(buffer, width, height, text, 0, x_right, y_top);
}

/* A line drawn as runs of pixels, through the span form of the drawing's plot. */
static int glyph__draw_spans(const char* text, int how, int x_right, int y_top,
                             void (*span)(int x, int y, int count, unsigned alpha, void* ctx), void* ctx) {
    struct glyph__spans spans;
    spans.span = span;
    spans.ctx = ctx;
    return glyph__draw(text, how, x_right, 0, y_top, span != NULL ? glyph__spans_sink : NULL, &spans);
}

GLYPH__DEF int glyph_draw_utf8_spans(const char* text, int x_right, int y_top,
                                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                     void* ctx) {
    return glyph__draw_spans(text, 0, x_right, y_top, span, ctx);
}

GLYPH__DEF int glyph_text_width(const char* text) {
    return glyph__width(text, 0);
}

GLYPH__DEF int glyph_draw_1256(const char* text, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__1256, x_right, 0, y_top, plot, ctx);
}

GLYPH__DEF int glyph_draw_1256_left(const char* text, int x_left, int y_top,
                                    void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__1256, x_left, 1, y_top, plot, ctx);
}

GLYPH__DEF int glyph_draw_1256_spans(const char* text, int x_right, int y_top,
                                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                     void* ctx) {
    return glyph__draw_spans(text, GLYPH__1256, x_right, y_top, span, ctx);
}

GLYPH__DEF int glyph_text_width_1256(const char* text) {
    return glyph__width(text, GLYPH__1256);
}

GLYPH__DEF int glyph_draw_utf8_P(const char* text, int x_right, int y_top,
                                 void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__IN_FLASH, x_right, 0, y_top, plot, ctx);
}

GLYPH__DEF int glyph_draw_utf8_left_P(const char* text, int x_left, int y_top,
                                      void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__IN_FLASH, x_left, 1, y_top, plot, ctx);
}

GLYPH__DEF int glyph_text_width_P(const char* text) {
    return glyph__width(text, GLYPH__IN_FLASH);
}

GLYPH__DEF int glyph_draw_1256_P(const char* text, int x_right, int y_top,
                                 void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__1256 | GLYPH__IN_FLASH, x_right, 0, y_top, plot, ctx);
}

GLYPH__DEF int glyph_draw_1256_left_P(const char* text, int x_left, int y_top,
                                      void (*plot)(int x, int y, void* ctx), void* ctx) {
    return glyph__draw(text, GLYPH__1256 | GLYPH__IN_FLASH, x_left, 1, y_top, plot, ctx);
}

GLYPH__DEF int glyph_text_width_1256_P(const char* text) {
    return glyph__width(text, GLYPH__1256 | GLYPH__IN_FLASH);
}

GLYPH__DEF int glyph_draw_utf8_spans_P(const char* text, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx) {
    return glyph__draw_spans(text, GLYPH__IN_FLASH, x_right, y_top, span, ctx);
}

GLYPH__DEF int glyph_draw_1256_spans_P(const char* text, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx) {
    return glyph__draw_spans(text, GLYPH__1256 | GLYPH__IN_FLASH, x_right, y_top, span, ctx);
}

GLYPH__DEF int glyph_draw_pages_P(unsigned char* buffer, int width, int height, const char* text, int x_right,
                                  int y_top) {
    return glyph__draw_pages(buffer, width, height, text, GLYPH__IN_FLASH, x_right, y_top);
}

GLYPH__DEF int glyph_line_height(void) {
    return GLYPH__ASCENT + GLYPH__DESCENT;
}

/* A string laid out by the engine when the font was made: its glyphs where the engine put them,
 * its right edge at x_right. */
GLYPH__DEF int glyph_draw_string(int id, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                                 void* ctx) {
    unsigned r, end;
    if (id < 0 || id >= GLYPH__STRINGS)
        return 0;
    r = GLYPH_READ16(&glyph__string_first[id]);
    end = GLYPH_READ16(&glyph__string_first[id + 1]);
    for (; r < end && plot != NULL; ++r) {
        const int g = (int)GLYPH__READ_GLYPH(&glyph__string_glyph[r]);
        const unsigned right = GLYPH_READ16(&glyph__string_right[r]);
        struct glyph__metrics m;
        int x, y;
        glyph__metrics_of(g * GLYPH__PHASES, &m, 1);
        if (glyph__fits(x_right, GLYPH__STRING_BIAS - (int)((right + 63u) >> 6) + m.left, m.width, &x) &&
            glyph__fits(y_top,
                        GLYPH__ASCENT + (int)GLYPH_READ8(&glyph__string_dy[r]) + GLYPH__STRING_DY_MIN + m.top,
                        m.height, &y))
            glyph__plot_glyph(g * GLYPH__PHASES, &m, x, y, plot, ctx);
    }
    return (int)GLYPH_READ16(&glyph__string_width[id]);
}

GLYPH__DEF int glyph_draw_string_spans(int id, int x_right, int y_top,
                                       void (*span)(int x, int y, int count, unsigned alpha, void* ctx),
                                       void* ctx) {
    struct glyph__spans spans;
    spans.span = span;
    spans.ctx = ctx;
    return glyph_draw_string(id, x_right, y_top, span != NULL ? glyph__spans_sink : NULL, &spans);
}

GLYPH__DEF int glyph_string_width(int id) {
    return id < 0 || id >= GLYPH__STRINGS ? 0 : (int)GLYPH_READ16(&glyph__string_width[id]);
}

/* A bitmap is known by the place of its glyph's first byte in glyph__records, which holds more
 * bytes than there are glyphs. */
GLYPH__DEF const unsigned char* glyph_bitmap(unsigned char code, int form) {
    const glyph__char_t ch = glyph__find_1256(code);
    int g;
    if (code == 0 || ch == GLYPH__NO_CHAR)
        return NULL;
    g = glyph__glyph_of(ch, form >= 1 && form <= 4 ? form : 4);
    return g == GLYPH__BOX_GLYPH ? NULL : &glyph__records[g];
}

static int glyph__bitmap_glyph(const unsigned char* bitmap, struct glyph__metrics* m) {
    const int g = bitmap == NULL ? -1 : (int)(bitmap - glyph__records);
    if (g < 0 || g >= GLYPH__GLYPHS) {
        m->width = m->height = 0;
        return -1;
    }
    glyph__metrics_of(g * GLYPH__PHASES, m, 1);
    return g;
}

GLYPH__DEF int glyph_bitmap_width(const unsigned char* bitmap) {
    struct glyph__metrics m;
    glyph__bitmap_glyph(bitmap, &m);
    return m.width;
}

GLYPH__DEF int glyph_bitmap_height(const unsigned char* bitmap) {
    struct glyph__metrics m;
    glyph__bitmap_glyph(bitmap, &m);
    return m.height;
}

GLYPH__DEF int glyph_pixel(const unsigned char* bitmap, int x, int y) {
    struct glyph__metrics m;
    const int g = glyph__bitmap_glyph(bitmap, &m);
    if (g < 0 || x < 0 || y < 0 || x >= m.width || y >= m.height)
        return 0;
    return glyph__ink(glyph__start_of(g * GLYPH__PHASES), &m, x, y);
}

/* Paragraphs in a box: line breaking, alignment, the ellipsis.
 *
 * A paragraph is read a line's worth at a time (at most GLYPH_MAX_LINE characters) and shaped
 * as one line; a line may break after a space, unless what follows closes (a closing bracket or
 * guillemet, . : ! ، ؛ ؟ and the like) or what stands before the spaces opens (an opening bracket
 * or guillemet), and after a hyphen or an en dash inside a word. No-break spaces, the zero-width non-joiner
 * and joiner hold their neighbours together; a break never comes before a mark. The line takes as many words
 * as fit in the width, measured in 1/64 pixel as the line is laid out (the spaces at the break take no room);
 * a word wider than the box is broken between characters, outside numbers where it can be. */

/* The classes of characters for line breaking. */
#define GLYPH__LB_OTHER 0
#define GLYPH__LB_SPACE 1  /* a line may break after it */
#define GLYPH__LB_GLUE 2   /* no-break spaces, ZWNJ, ZWJ, word joiner: no break on either side */
#define GLYPH__LB_OPEN 3   /* no break after it, spaces or not */
#define GLYPH__LB_CLOSE 4  /* no break before it, spaces or not */
#define GLYPH__LB_HYPHEN 5 /* a break after it inside a word */
#define GLYPH__LB_DIGIT 6
#define GLYPH__LB_MARK 7 /* stays with the character before it */
/* Three classes as a set, a bit each (a test of a class's bit is smaller code than comparisons). */
#define GLYPH__LB_SET(a, b, c) (1u << GLYPH__LB_##a | 1u << GLYPH__LB_##b | 1u << GLYPH__LB_##c)

/* The class of a character of the font: spaces, marks, digits and the characters that steer the
 * layout by their bidirectional type, the others by the font's list of them. */
static unsigned char glyph__break_class(glyph__char_t ch) {
    unsigned char type, i; /* (the list holds at most the 32 characters named; i + 1 <= n, as a
                            * font may have none, which i < 0 would warn of) */
    if (ch == GLYPH__NO_CHAR)
        return GLYPH__LB_OTHER;
    type = GLYPH_READ8(&glyph__classes[ch]) & 15; /* its bidirectional type */
    if (type == GLYPH__WS)
        return GLYPH__LB_SPACE;
    if (type == GLYPH__BN)
        return GLYPH__LB_GLUE;
    if (type == GLYPH__NSM)
        return GLYPH__LB_MARK;
    if (type == GLYPH__EN || type == GLYPH__AN)
        return GLYPH__LB_DIGIT;
    for (i = 0; (unsigned char)(i + 1) <= GLYPH__BREAKS; ++i)
        if (GLYPH__READ_CHAR(&glyph__breaks[i]) == ch)
            return (unsigned char)(i + 1) <= GLYPH__BREAKS_OPEN     ? GLYPH__LB_GLUE
                   : (unsigned char)(i + 1) <= GLYPH__BREAKS_CLOSE  ? GLYPH__LB_OPEN
                   : (unsigned char)(i + 1) <= GLYPH__BREAKS_HYPHEN ? GLYPH__LB_CLOSE
                                                                    : GLYPH__LB_HYPHEN;
    return GLYPH__LB_OTHER;
}

/* Where character k of the text at s starts, in bytes, as glyph__read() reads it. */
static size_t glyph__bytes_to(const unsigned char* s, int how, glyph__index_t k) {
    const unsigned char* p = s;
    for (; k > 0; --k) {
        glyph__code_t code;
        const int bytes = how & GLYPH__1256 ? 1 : glyph__utf8_extent(p, how, &code);
        p += bytes < 0 ? -bytes : bytes;
    }
    return (size_t)(p - s);
}

/* How far an item takes the pen, in 1/64 pixel, in reading order: its glyph's advance and its
 * kerning with the glyph before it in reading order at its level (*last, *last_level keep that
 * glyph). Where the item's glyph moves the pen, *reach gets how far a line's width goes past the
 * pen where that glyph ends the line, as the engine counts it when it decides where to wrap (a
 * mark, or the alef of a ligature, leaves it as the glyph before left it). The glyph is found as
 * the walk finds it, the item walked alone. */
static unsigned glyph__advance_at(const struct glyph__item* item, int* last, int* last_level,
                                  unsigned* reach) {
    struct glyph__metrics m;
    glyph__char_t drawn;
    int g;
    if (item->form & GLYPH__HIDDEN) /* the alef of a ligature */
        return 0;
    g = glyph__glyph_at(item, item->type, &drawn);
    glyph__metrics_of(g * GLYPH__PHASES, &m, 0);
    if (m.advance != 0) {
        /* (counted up to the face's least right bearing, as the engine looks no further) */
        *reach = 0;
        if (GLYPH__REACH_BITS > 0 && g != GLYPH__BOX_GLYPH) {
            const glyph__bit_t at = (glyph__bit_t)g * GLYPH__REACH_BITS;
            *reach = 64u *
                     ((GLYPH_READ8(&glyph__reach[at >> 3]) >> (at & 7)) & GLYPH__LOW_BITS(GLYPH__REACH_BITS));
            if (*reach > GLYPH__REACH_MAX)
                *reach = GLYPH__REACH_MAX;
        }
        if (g != GLYPH__BOX_GLYPH) {
            if (GLYPH__KERNS > 0 && *last >= 0 && item->type == *last_level)
                m.advance += (unsigned)glyph__kerning(*last, g);
            *last = g;
            *last_level = item->type;
        }
    }
    return m.advance;
}

/* A box being laid out: where it stands, where its ink goes, and the line found last. */
struct glyph__box {
    void (*plot)(int x, int y, void* ctx); /* the caller's (the span sink for spans); NULL: laid out only */
    void* ctx;
    void (*sink)(int x, int y, void* ctx); /* what the glyphs are drawn through, kept inside the box */
    void* sink_ctx;
    int left, top, right, bottom; /* the box's pixels are left to right - 1, top to bottom - 1 */
    int width, height;
    unsigned flags;
    const unsigned char* s; /* the text of the line being laid out */
    glyph__index_t n;       /* the characters of items the line may take */
    unsigned char ended;    /* they end the paragraph */
    glyph__index_t count;   /* the line's own characters */
    size_t next;            /* to where the next line starts: past the spaces at the break (with
                             * the ellipsis, the end of the text shown) */
    int lines;              /* laid out */
    struct glyph__item items[GLYPH_MAX_LINE]; /* room for a line, last: the other fields near the start */
};

/* Reads up to GLYPH_MAX_LINE characters of the paragraph at b->s into its items, shaped as one
 * line. Where they fill a line's room, the last is only looked at (what comes after the line may
 * tell where it breaks), so that a paragraph ends within the characters read or after them. */
static void glyph__read_para(struct glyph__box* b, int how) {
    const int n = glyph__shape_line((const char*)b->s, how | GLYPH__PARAGRAPH, b->items);
    b->ended = n < GLYPH_MAX_LINE;
    b->n = (glyph__index_t)(b->ended || n < 2 ? n : n - 1);
}

/* The first line of the text at b->s in a width of limit64 (1/64 pixel), its first b->n characters
 * read and shaped into b->items by the caller (which does that at its own depth of stack). With
 * anywhere set, the line is cut between any two characters (as for the ellipsis). A word broken
 * inside ends its line with its letter's form in the word, joined, as the engine draws it: the
 * part is measured as it is drawn (the next line starts afresh, as its text would alone). */
GLYPH__NOINLINE static void glyph__break_line(struct glyph__box* b, int how, unsigned limit64, int anywhere) {
    const struct glyph__item* const items = b->items;
    const glyph__index_t n = b->n;
    unsigned used = 0; /* the width of items [0, i) */
    unsigned tail = 0; /* how far the line's width goes past the pen where it ends after item i - 1 */
    int last = -1, last_level = 0;
    glyph__index_t i, best = 0, next = 0; /* the line's own characters, and where the next starts */
    glyph__index_t strict = 0, loose = 0; /* the last places a word may be broken strictly, or at all */
    glyph__index_t word_end = 0;          /* the end of the last character not a space */
    unsigned char pp = GLYPH__LB_OTHER, p = GLYPH__LB_OTHER, c; /* the classes of i - 2 .. i */
    unsigned char gap = 0; /* spaces after a word: 1 where the word fits, 2 where it opens */
    for (i = 0;; ++i) {
        int fits;
        c = i < n ? glyph__break_class(items[i].ch) : GLYPH__LB_OTHER;
        if (c == GLYPH__LB_SPACE && best == 0) /* the line's first word fits by its advance alone */
            tail = 0;
        /* a line's text may end here where its last glyph's reach fits as well */
        fits = used + tail <= limit64;
        if (i < n && c != GLYPH__LB_SPACE && p == GLYPH__LB_SPACE && gap == 1 && c != GLYPH__LB_CLOSE) {
            /* after the spaces after a word that fits */
            best = word_end;
            next = i;
        }
        if (i == n) {
            /* the rest fits (spaces at its end too), or as much as is read */
            if ((fits || (p == GLYPH__LB_SPACE && (gap & 1))) && (b->ended || best == 0 || anywhere)) {
                best = word_end > 0 ? word_end : n;
                next = n;
            }
            break;
        }
        if (used > limit64 && (loose > 0 || anywhere)) /* past the width, as far as a word may break */
            break;
        if (i > 0) {
            if (c != GLYPH__LB_MARK && !(items[i].form & GLYPH__HIDDEN)) {
                loose = i;
                if (anywhere && fits) {
                    best = word_end;
                    next = i;
                }
                /* strictly: not before glue, a closing sign or a space, nor after an opening sign
                 * (after a joiner or a no-break space, where a compound word's parts meet), nor
                 * inside a number */
                if (fits && !(GLYPH__LB_SET(GLUE, CLOSE, SPACE) >> c & 1) && p != GLYPH__LB_OPEN &&
                    !(c == GLYPH__LB_DIGIT && (p == GLYPH__LB_DIGIT || pp == GLYPH__LB_DIGIT))) {
                    strict = i;
                }
            }
            if (c == GLYPH__LB_SPACE && p != GLYPH__LB_SPACE)
                gap = (unsigned char)(fits | (p == GLYPH__LB_OPEN) << 1);
            else if (fits && p == GLYPH__LB_HYPHEN && pp != GLYPH__LB_SPACE && i >= 2 &&
                     (c == GLYPH__LB_OTHER || c == GLYPH__LB_OPEN))
                best = next = i;
        }
        used += glyph__advance_at(&items[i], &last, &last_level, &tail);
        if (c != GLYPH__LB_SPACE)
            word_end = (glyph__index_t)(i + 1);
        pp = p;
        p = c;
    }
    if (best == 0 && !anywhere) /* no break fits: the word to the last place inside it that fits,
                                 * or else the first place it may be broken at all */
        best = next = strict > 0 ? strict : loose > 0 ? loose : n;
    b->count = best;
    b->next = glyph__bytes_to(b->s, how, anywhere ? best : next);
}

/* A pixel of the box's line, kept inside the box (ctx the struct glyph__box): between its left and
 * right edges, as a line stands in the box's rows only where its line box, which holds all of its
 * ink, fits. */
static void glyph__plot_clipped(int x, int y, void* ctx) {
    const struct glyph__box* b = (const struct glyph__box*)ctx;
    if (x >= b->left && x < b->right)
        b->plot(x, y, b->ctx);
}

/* A span of the span form (b->ctx its struct glyph__spans), the part of it between the box's edges. */
static void glyph__span_clipped(int x, int y, int count, unsigned alpha, void* ctx) {
    const struct glyph__box* b = (const struct glyph__box*)ctx;
    const struct glyph__spans* spans = (const struct glyph__spans*)b->ctx;
    int end = x + count;
    if (x < b->left)
        x = b->left;
    if (end > b->right)
        end = b->right;
    if (x < end)
        spans->span(x, y, end - x, alpha, spans->ctx);
}

/* Draws the line found, and after it the ellipsis (which the caller left in the item after the
 * line's) when asked, as one right-to-left line in the box's row at y_top, aligned by the box's
 * flags in its width of width64 (1/64 pixel): its items as the paragraph was shaped and resolved. */
static void glyph__draw_box_line(struct glyph__box* b, int ellipsis, int y_top, unsigned width64) {
    struct glyph__walker w;
    struct glyph__put put;
    const unsigned align = b->flags & 3;
    const int n = b->count + ellipsis;
    int x = b->right;
    unsigned right64 = 0;
    if (align == GLYPH_ALIGN_LEFT || align == GLYPH_ALIGN_CENTER) {
        right64 = glyph__width64(b->items, n);
        x = b->left;
        if (align == GLYPH_ALIGN_CENTER && width64 > right64) {
            /* its left end half the room right of the box's left edge, in 1/64 pixel, as the
             * engine centres a line (the pen's start moved with it) */
            const unsigned half = (width64 - right64) >> 1;
            x += (int)(half >> 6);
            right64 += half & 63u;
        }
    }
    glyph__start_walk(&w, b->items, n, x, right64, y_top);
    while (glyph__next_glyph(&w, &put))
        glyph__plot_glyph(put.record, &put.m, put.x, put.y, b->sink, b->sink_ctx);
}

/* Lays the text at b->s out in lines of b->width pixels and draws (b->plot not NULL) as many as
 * fit in b->height (all of them for a negative height); counts them in b->lines; returns the byte
 * offset where the next line would start. */
GLYPH__NOINLINE static size_t glyph__box_in(struct glyph__box* b, int how) {
    const int line_height = GLYPH__ASCENT + GLYPH__DESCENT;
    const unsigned char* const start = b->s;
    const int width = b->width, height = b->height;
    /* the width in 1/64 pixel, at most 900 pixels where an unsigned is 16 bits */
    const unsigned limit64 = (unsigned)(UINT_MAX <= 0xFFFFu && width > 900 ? 900 : width) * 64u;
    int y = b->top; /* the line's row (from top to bottom - y, which does not overflow) */
    b->lines = 0;
    if (start == NULL || width < 1)
        return 0;
    b->right = b->left > INT_MAX - width ? INT_MAX : b->left + width;
    b->bottom = height < 0 || b->top > INT_MAX - height ? INT_MAX : b->top + height;
    while (glyph__text_byte(b->s, how) != 0 && (height < 0 || b->bottom - y >= line_height)) {
        unsigned limit = limit64;
        int ellipsis = 0;
        struct glyph__item e; /* the ellipsis */
        glyph__read_para(b, how);
        for (;;) {
            glyph__break_line(b, how, limit, ellipsis);
            if (ellipsis)
                break;
            /* the ellipsis on the last line that fits, where more text follows it */
            if (!(b->flags & GLYPH_ELLIPSIS) || height < 0 || b->bottom - y >= 2 * line_height ||
                glyph__text_byte(b->s + b->next, how) == 0)
                break;
            {
                /* the last line that fits, more text after it: as much of its text as fits beside
                 * the ellipsis, cut between characters, the spaces before the ellipsis left out */
                unsigned e64;
                e.ch = glyph__find(0x2026u);
                e.form = 4;
                e.type = 1; /* its level */
                e64 = glyph__width64(&e, 1);
                limit = limit64 > e64 ? limit64 - e64 : 0;
                /* the cut within the line's own text, the ellipsis in the room after it (the read
                 * keeps one, where a line's room holds more than one character) */
                b->n = GLYPH_MAX_LINE > 1 ? b->count : 0;
                ellipsis = 1;
            }
        }
        if (ellipsis) {
            /* the line's last letter no longer joined: the ellipsis follows it */
            b->items[b->count] = e;
            glyph__join(b->items, b->count + 1);
        }
        if (b->plot != NULL)
            glyph__draw_box_line(b, ellipsis, y, limit64);
        b->s += b->next;
        y += line_height;
        ++b->lines;
        if (ellipsis)
            break;
        {
            /* past the line end, where the line ends its paragraph (else no line end stands there) */
            unsigned char c = glyph__text_byte(b->s, how);
            if (c == '\r')
                c = glyph__text_byte(++b->s, how);
            if (c == '\n')
                ++b->s;
        }
    }
    return (size_t)(b->s - start);
}

/* The box's text and room, as a box routine is given them. The box holds a line's room: the
 * routines are kept out of line, so that it is taken only while they run. */
#define GLYPH__BOX_SET(b, text, x_left, y_top, width_, height_, flags_)                                      \
    do {                                                                                                     \
        (b).s = (const unsigned char*)(text);                                                                \
        (b).left = (x_left);                                                                                 \
        (b).top = (y_top);                                                                                   \
        (b).width = (width_);                                                                                \
        (b).height = (height_);                                                                              \
        (b).flags = (flags_);                                                                                \
    } while (0)

/* The box routines for text given as how says (GLYPH__1256, GLYPH__IN_FLASH). */
#define GLYPH__DRAW_BOX(how)                                                                                 \
    struct glyph__box b;                                                                                     \
    if (plot == NULL || height < 0)                                                                          \
        return 0;                                                                                            \
    b.plot = plot;                                                                                           \
    b.ctx = ctx;                                                                                             \
    b.sink = glyph__plot_clipped;                                                                            \
    b.sink_ctx = &b;                                                                                         \
    GLYPH__BOX_SET(b, text, x_left, y_top, width, height, flags);                                            \
    return glyph__box_in(&b, how)

/* A box drawn through the span routine: its glyphs go through the span sink, their spans cut at
 * the box's edges. */
#define GLYPH__DRAW_BOX_SPANS(how)                                                                           \
    struct glyph__box b;                                                                                     \
    struct glyph__spans spans, clipped;                                                                      \
    if (span == NULL || height < 0)                                                                          \
        return 0;                                                                                            \
    spans.span = span;                                                                                       \
    spans.ctx = ctx;                                                                                         \
    clipped.span = glyph__span_clipped;                                                                      \
    clipped.ctx = &b;                                                                                        \
    b.plot = glyph__spans_sink;                                                                              \
    b.ctx = &spans;                                                                                          \
    b.sink = glyph__spans_sink;                                                                              \
    b.sink_ctx = &clipped;                                                                                   \
    GLYPH__BOX_SET(b, text, x_left, y_top, width, height, flags);                                            \
    return glyph__box_in(&b, how)

/* The height the text takes: the box laid out and not drawn. */
#define GLYPH__BOX_HEIGHT(how)                                                                               \
    struct glyph__box b;                                                                                     \
    b.plot = NULL;                                                                                           \
    GLYPH__BOX_SET(b, text, 0, 0, width, -1, flags);                                                         \
    glyph__box_in(&b, how);                                                                                  \
    return b.lines * (GLYPH__ASCENT + GLYPH__DESCENT)

/* The bytes of the first line: a box of one line laid out. */
#define GLYPH__LINE_BREAK(how)                                                                               \
    struct glyph__box b;                                                                                     \
    b.plot = NULL;                                                                                           \
    GLYPH__BOX_SET(b, text, 0, 0, width < 1 ? 1 : width, GLYPH__ASCENT + GLYPH__DESCENT, 0);                 \
    return glyph__box_in(&b, how)

GLYPH__DEF GLYPH__NOINLINE size_t glyph_draw_box(const char* text, int x_left, int y_top, int width,
                                                 int height, unsigned flags,
                                                 void (*plot)(int x, int y, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX(0);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_draw_box_1256(const char* text, int x_left, int y_top, int width,
                                                      int height, unsigned flags,
                                                      void (*plot)(int x, int y, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX(GLYPH__1256);
}

GLYPH__DEF GLYPH__NOINLINE size_t
glyph_draw_box_spans(const char* text, int x_left, int y_top, int width, int height, unsigned flags,
                     void (*span)(int x, int y, int count, unsigned alpha, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX_SPANS(0);
}

GLYPH__DEF GLYPH__NOINLINE size_t
glyph_draw_box_spans_1256(const char* text, int x_left, int y_top, int width, int height, unsigned flags,
                          void (*span)(int x, int y, int count, unsigned alpha, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX_SPANS(GLYPH__1256);
}

GLYPH__DEF GLYPH__NOINLINE int glyph_box_height(const char* text, int width, unsigned flags) {
    GLYPH__BOX_HEIGHT(0);
}

GLYPH__DEF GLYPH__NOINLINE int glyph_box_height_1256(const char* text, int width, unsigned flags) {
    GLYPH__BOX_HEIGHT(GLYPH__1256);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_line_break(const char* text, int width) {
    GLYPH__LINE_BREAK(0);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_line_break_1256(const char* text, int width) {
    GLYPH__LINE_BREAK(GLYPH__1256);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_draw_box_P(const char* text, int x_left, int y_top, int width,
                                                   int height, unsigned flags,
                                                   void (*plot)(int x, int y, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX(GLYPH__IN_FLASH);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_draw_box_1256_P(const char* text, int x_left, int y_top, int width,
                                                        int height, unsigned flags,
                                                        void (*plot)(int x, int y, void* ctx), void* ctx) {
    GLYPH__DRAW_BOX(GLYPH__1256 | GLYPH__IN_FLASH);
}

GLYPH__DEF GLYPH__NOINLINE int glyph_box_height_P(const char* text, int width, unsigned flags) {
    GLYPH__BOX_HEIGHT(GLYPH__IN_FLASH);
}

GLYPH__DEF GLYPH__NOINLINE int glyph_box_height_1256_P(const char* text, int width, unsigned flags) {
    GLYPH__BOX_HEIGHT(GLYPH__1256 | GLYPH__IN_FLASH);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_line_break_P(const char* text, int width) {
    GLYPH__LINE_BREAK(GLYPH__IN_FLASH);
}

GLYPH__DEF GLYPH__NOINLINE size_t glyph_line_break_1256_P(const char* text, int width) {
    GLYPH__LINE_BREAK(GLYPH__1256 | GLYPH__IN_FLASH);
}

#undef GLYPH__BOX_SET
#undef GLYPH__DRAW_BOX
#undef GLYPH__DRAW_BOX_SPANS
#undef GLYPH__BOX_HEIGHT
#undef GLYPH__LINE_BREAK

GLYPH__DEF size_t glyph_draw_pages_box(unsigned char* buffer, int width, int height, const char* text,
                                       int x_left, int y_top, int box_width, int box_height, unsigned flags) {
    struct glyph__pages pages;
    pages.buffer = buffer;
    pages.width = buffer == NULL || height <= 0 ? 0 : width;
    pages.height = height;
    return glyph_draw_box(text, x_left, y_top, box_width, box_height, flags, glyph__pages_plot, &pages);
}

/* A line laid out once, drawn many times. */

static int glyph__layout(const char* text, int how, struct glyph_laid_line* line) {
    struct glyph__item items[GLYPH_MAX_LINE];
    struct glyph__walker w;
    struct glyph__put put;
    if (line == NULL)
        return 0;
    glyph__start_walk(&w, items, glyph__shape_line(text, how, items), 0, 0, 0);
    line->count = 0;
    while (glyph__next_glyph(&w, &put)) {
        line->glyph[line->count] = (unsigned short)put.g;
        line->x[line->count] = (short)put.x;
        ++line->count;
    }
    line->width = (unsigned short)((w.used + 63) >> 6);
    return line->width;
}

GLYPH__DEF int glyph_layout(const char* text, struct glyph_laid_line* line) {
    return glyph__layout(text, 0, line);
}

GLYPH__DEF int glyph_layout_1256(const char* text, struct glyph_laid_line* line) {
    return glyph__layout(text, GLYPH__1256, line);
}

GLYPH__DEF int glyph_draw_laid(const struct glyph_laid_line* line, int x_right, int y_top,
                               void (*plot)(int x, int y, void* ctx), void* ctx) {
    unsigned i;
    if (line == NULL)
        return 0;
    for (i = 0; plot != NULL && i < line->count && i < GLYPH_MAX_LINE; ++i) {
        struct glyph__metrics m;
        const int g = line->glyph[i] <= GLYPH__BOX_GLYPH ? line->glyph[i] : GLYPH__BOX_GLYPH;
        glyph__metrics_of(g, &m, 1);
        glyph__plot_glyph(g, &m, x_right + line->x[i], y_top + GLYPH__ASCENT + m.top, plot, ctx);
    }
    return line->width;
}

/* How far a line's ink reaches past its advance box. */

static int glyph__ink_box(const char* text, int how, int* left, int* right) {
    struct glyph__item items[GLYPH_MAX_LINE];
    struct glyph__walker w;
    struct glyph__put put;
    int lo = 0, hi = 0, ink = 0, width;
    glyph__start_walk(&w, items, glyph__shape_line(text, how, items), 0, 0, 0);
    while (glyph__next_glyph(&w, &put)) {
        if (put.m.width <= 0 || put.m.height <= 0)
            continue;
        if (!ink || put.x < lo)
            lo = put.x;
        if (!ink || put.x + put.m.width > hi)
            hi = put.x + put.m.width;
        ink = 1;
    }
    width = (int)((w.used + 63) >> 6);
    /* the advance box is the pixels -width to -1 from x_right */
    if (left != NULL)
        *left = ink && lo < -width ? -width - lo : 0;
    if (right != NULL)
        *right = ink && hi > 0 ? hi : 0;
    return width;
}

GLYPH__DEF int glyph_ink_box(const char* text, int* left, int* right) {
    return glyph__ink_box(text, 0, left, right);
}

GLYPH__DEF int glyph_ink_box_1256(const char* text, int* left, int* right) {
    return glyph__ink_box(text, GLYPH__1256, left, right);
}
