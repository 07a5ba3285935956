/* The routines of the firmware font. They come after the font's tables, in the one file that
 * defines GLYPH_IMPLEMENTATION, and read them only through the GLYPH__READ macros.
 *
 * What each table holds is told above it.
 */

#ifndef GLYPH_MAX_LINE
#if defined(__AVR__)
#define GLYPH_MAX_LINE 64
#else
#define GLYPH_MAX_LINE 200
#endif
#endif
#if GLYPH_MAX_LINE < 1 || GLYPH_MAX_LINE > 254
#error "GLYPH_MAX_LINE must be from 1 to 254"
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

#define GLYPH__BRACKET_DEPTH 16
#define GLYPH__NOWHERE 255

typedef unsigned char glyph__index_t; /* a place in the line */

/* A character of the line: which one (GLYPH__NO_CHAR draws the box), its form, and its
 * bidirectional type, resolved in place to its level. */
struct glyph__item {
    glyph__char_t ch;
    unsigned char form;
    unsigned char type;
};

/* What the layout placed, for a caller that wants more than pixels. */
struct glyph__placed {
    unsigned long code;  /* the character drawn (after mirroring); 0 for the box */
    unsigned long code2; /* the alef of a ligature, else 0 */
    int form;            /* 1-4 */
    int level;           /* 1 right to left, 2 left to right */
    int x, y;            /* the top left of its bitmap */
    int glyph;           /* its index, GLYPH__BOX_GLYPH for the box */
};

static glyph__code_t glyph__code_of(glyph__char_t ch) {
    return (glyph__code_t)GLYPH__READ_CODE(&glyph__codes[ch]);
}

static int glyph__bidi_of(glyph__char_t ch) {
    return ch == GLYPH__NO_CHAR ? GLYPH__ON : (GLYPH__READ8(&glyph__classes[ch]) & 15);
}

/* Which forms a character holds, form f in bit f - 1. */
static unsigned glyph__forms_of(glyph__char_t ch) {
    unsigned c = GLYPH__READ8(&glyph__classes[ch]);
    int i;
    if (c & 128) {
        for (i = 0; i < GLYPH__ODD_CHARS; ++i)
            if (GLYPH__READ_CHAR(&glyph__odd_char[i]) == ch)
                return GLYPH__READ8(&glyph__odd_forms[i]);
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
    return ch == GLYPH__NO_CHAR ? GLYPH_NON_JOINING : (GLYPH__READ8(&glyph__classes[ch]) >> 4) & 7;
}

/* The character with that code point, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find(glyph__code_t code) {
    unsigned lo = 0, hi = GLYPH__CHARS;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo) / 2;
        const glyph__code_t at = glyph__code_of((glyph__char_t)mid);
        if (at == code)
            return (glyph__char_t)mid;
        if (at < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    return GLYPH__NO_CHAR;
}

/* The character of a code point of text. Arabic yeh and kaf, as Arabic keyboards type them in
 * Persian text, are the yeh the font was made with and keheh where the font lacks them. */
static glyph__char_t glyph__find_letter(glyph__code_t code) {
    const glyph__char_t ch = glyph__find(code);
    if (ch == GLYPH__NO_CHAR && code == 0x064Au)
        return glyph__find(GLYPH__YEH);
    if (ch == GLYPH__NO_CHAR && code == 0x0643u)
        return glyph__find(0x06A9u);
    return ch;
}

/* The character of a Windows-1256 byte, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find_1256(unsigned char byte) {
    int i;
    if (byte < 0x80)
        return glyph__find(byte);
    for (i = 0; i < GLYPH__CODES1256; ++i)
        if (GLYPH__READ8(&glyph__codes1256[i]) == byte)
            return GLYPH__READ_CHAR(&glyph__chars1256[i]);
    return byte == 0xDF ? glyph__find_letter(0x0643u) : GLYPH__NO_CHAR; /* Arabic kaf */
}

/* The character of the next code point of UTF-8 text; GLYPH__NO_CHAR for one the font does
 * not hold and for a maximal part of a sequence that is not valid (a NUL byte is never passed
 * over). */
static glyph__char_t glyph__utf8(const unsigned char** text) {
    const unsigned char* s = *text;
    const unsigned char c = *s++;
    unsigned char need, lo = 0x80, hi = 0xBF;
    glyph__code_t code;
    if (c < 0x80) {
        *text = s;
        return glyph__find(c);
    }
    if (c < 0xC2 || c > 0xF4) {
        *text = s;
        return GLYPH__NO_CHAR;
    }
    need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    code = (glyph__code_t)(c & (0x3F >> need));
    if (c == 0xE0)
        lo = 0xA0;
    else if (c == 0xED)
        hi = 0x9F;
    else if (c == 0xF0)
        lo = 0x90;
    else if (c == 0xF4)
        hi = 0x8F;
    for (; need > 0; --need) {
        if (*s < lo || *s > hi) {
            *text = s;
            return GLYPH__NO_CHAR;
        }
        code = (glyph__code_t)(code << 6 | (*s++ & 0x3Fu));
        lo = 0x80;
        hi = 0xBF;
    }
    *text = s;
    /* beyond the basic plane, where the font keeps its codes in 16 bits: not in the font */
    if (sizeof(glyph__code_t) < 4 && c >= 0xF0)
        return GLYPH__NO_CHAR;
    return glyph__find_letter(code);
}

/* The glyph of a character in a form 1-4, or of the nearest form it holds (isolated for initial,
 * final for medial and the other way round), or the box for a character that holds none. */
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
    for (i = ch & ~7; i < ch; ++i)
        g += glyph__count(glyph__forms_of((glyph__char_t)i));
    return g + glyph__count(mask & ((1u << (form - 1)) - 1));
}

/* A glyph's record. */
struct glyph__metrics {
    unsigned advance; /* in 1/64 pixel */
    int width, height, left, top;
};

/* The next field of the records, bit by bit from *bit on (the table holds two bytes after the
 * last record). */
static unsigned glyph__field(glyph__bit_t* bit, int bits) {
    const unsigned char* p = &glyph__records[*bit >> 3];
    unsigned char byte = GLYPH__READ8(p), mask = (unsigned char)(1u << (*bit & 7));
    unsigned v = 0, b = 1;
    *bit += (glyph__bit_t)bits;
    for (; bits > 0; --bits, b <<= 1) {
        if (byte & mask)
            v |= b;
        mask = (unsigned char)(mask << 1);
        if (mask == 0) {
            mask = 1;
            byte = GLYPH__READ8(++p);
        }
    }
    return v;
}

static void glyph__metrics_of(int g, struct glyph__metrics* m) {
    glyph__bit_t bit = (glyph__bit_t)g * GLYPH__RECORD_BITS;
    m->advance = glyph__field(&bit, GLYPH__ADVANCE_BITS);
    m->width = (int)glyph__field(&bit, GLYPH__WIDTH_BITS);
    m->height = (int)glyph__field(&bit, GLYPH__HEIGHT_BITS);
    m->left = (int)glyph__field(&bit, GLYPH__LEFT_BITS) + GLYPH__LEFT_MIN;
    m->top = (int)glyph__field(&bit, GLYPH__TOP_BITS) + GLYPH__TOP_MIN;
}

/* Where a glyph's pixels start in glyph__bitmaps: in bits (dense) or bytes (padded). */
static glyph__bit_t glyph__start_of(int g) {
    glyph__bit_t at = (glyph__bit_t)GLYPH__READ_OFFSET(&glyph__bitmap_at[g / 8]);
    int k;
    for (k = g & ~7; k < g; ++k) {
        /* only the width and height of the glyphs before it */
        glyph__bit_t bit = (glyph__bit_t)k * GLYPH__RECORD_BITS + GLYPH__ADVANCE_BITS;
        const unsigned w = glyph__field(&bit, GLYPH__WIDTH_BITS), h = glyph__field(&bit, GLYPH__HEIGHT_BITS);
#if GLYPH__PACKING == 0
        at += (glyph__bit_t)w * h;
#else
        at += GLYPH__BYTES_OF(w, h);
#endif
    }
    return at;
}

/* Whether pixel (x, y), inside the glyph, holds ink. */
static int glyph__ink(glyph__bit_t start, const struct glyph__metrics* m, int x, int y) {
#if GLYPH__PACKING == 0
    const glyph__bit_t bit = start + (glyph__bit_t)y * (unsigned)m->width + (unsigned)x;
    return (GLYPH__READ8(&glyph__bitmaps[bit >> 3]) >> (bit & 7)) & 1;
#else
    return (GLYPH__READ8(&glyph__bitmaps[start + GLYPH__BYTE_OF(m->width, x, y)]) >> GLYPH__BIT_OF(x, y)) & 1;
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
            const unsigned v = GLYPH__READ16(&glyph__kern_adjust[mid]);
            return v >= 32768u ? -(int)(65535u - v) - 1 : (int)v;
        }
        if (first < a || (first == a && second < b))
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

/* The mirror entry of a character, or -1. */
static int glyph__mirror_entry(glyph__char_t ch) {
    int m;
    for (m = 0; m < GLYPH__MIRRORS; ++m)
        if (GLYPH__READ_CHAR(&glyph__mirror_of[m]) == ch)
            return m;
    return -1;
}

/* Reads the line into items; returns their count. */
static int glyph__read(const char* text, int is1256, struct glyph__item* items) {
    const unsigned char* s = (const unsigned char*)text;
    int n = 0;
    if (s == NULL)
        return 0;
    while (*s != 0 && n < GLYPH_MAX_LINE) {
        glyph__char_t ch;
        if (is1256) {
            ch = glyph__find_1256(*s++);
        } else {
            ch = glyph__utf8(&s);
        }
        items[n].ch = ch;
        items[n].form = 4;
        items[n].type = (unsigned char)glyph__bidi_of(ch);
        ++n;
    }
    return n;
}

/* The form between neighbours of joining types p and n; bit t of each mask is set for the joining
 * types t that join on that side: dual, join causing and left joining join the letter after
 * them, dual, join causing and right joining the one before. */
static int glyph__form_between(int p, int c, int n) {
    const int before = (0x06 >> c & 1) && (0x2C >> p & 1); /* c right or dual, p joins after it */
    const int after = (0x24 >> c & 1) && (0x0E >> n & 1);  /* c dual or left, n joins before it */
    return before ? (after ? 2 : 3) : (after ? 1 : 4);
}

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
        kind = GLYPH__READ8(&glyph__mirror_kind[m]);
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

static void glyph__plot_glyph(int g, const struct glyph__metrics* m, int x0, int y0,
                              void (*plot)(int x, int y, void* ctx), void* ctx) {
    const glyph__bit_t start = glyph__start_of(g);
    int x, y;
#if GLYPH__PACKING == 0
    /* (the tables hold a byte after the last pixel) */
    const unsigned char* p = &glyph__bitmaps[start >> 3];
    unsigned char bits = GLYPH__READ8(p), mask = (unsigned char)(1u << (start & 7));
    for (y = 0; y < m->height; ++y)
        for (x = 0; x < m->width; ++x) {
            if (bits & mask)
                plot(x0 + x, y0 + y, ctx);
            mask = (unsigned char)(mask << 1);
            if (mask == 0) {
                mask = 1;
                bits = GLYPH__READ8(++p);
            }
        }
#else
    for (y = 0; y < m->height; ++y)
        for (x = 0; x < m->width; ++x)
            if (glyph__ink(start, m, x, y))
                plot(x0 + x, y0 + y, ctx);
#endif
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
    if (level == 1) {
        const int m = glyph__mirror_entry(ch);
        if (m >= 0 && GLYPH__READ_CHAR(&glyph__mirror_to[m]) != GLYPH__NO_CHAR)
            ch = GLYPH__READ_CHAR(&glyph__mirror_to[m]);
    }
    *drawn = ch;
    return glyph__glyph_of(ch, form);
}

/* Reads a line and gives each of its characters its form and level; returns their count. */
static int glyph__shape_line(const char* text, int is1256, struct glyph__item* items) {
    const int n = glyph__read(text, is1256, items);
    glyph__join(items, (glyph__index_t)n);
    glyph__weak(items, (glyph__index_t)n);
    glyph__brackets(items, (glyph__index_t)n);
    glyph__levels(items, (glyph__index_t)n);
    return n;
}

/* Walks a shaped line right to left, the pen starting right64 (in 1/64 pixel) right of column
 * x and going left, each glyph at its pen rounded down: plot (if not NULL) for every ink pixel.
 * Returns how far the pen went, in 1/64 pixel. Built with GLYPH__REPORT_PLACES, it also calls
 * placed for every glyph. */
static unsigned glyph__walk(const struct glyph__item* items, int n, int x, unsigned right64, int y_top,
                            void (*plot)(int x, int y, void* ctx), void* ctx
#ifdef GLYPH__REPORT_PLACES
                            ,
                            void (*placed)(const struct glyph__placed* where, void* ctx)
#endif
) {
    const int baseline = y_top + GLYPH__ASCENT;
    unsigned used = 0; /* how far the pen has gone left of the right end, in 1/64 pixel */
    int i = 0, last = -1, last_level = 0;
    while (i < n) {
        /* A run at level 2 reads left to right: its last item stands at its right end. */
        const int level = items[i].type;
        int end = i + 1, k;
        if (level == 2)
            while (end < n && items[end].type == 2)
                ++end;
        for (k = 0; k < end - i; ++k) {
            const struct glyph__item* item = &items[level == 2 ? end - 1 - k : i + k];
            struct glyph__metrics m;
            glyph__char_t drawn;
            int g, gx, gy;
            if (item->form & GLYPH__HIDDEN)
                continue;
            g = glyph__glyph_at(item, level, &drawn);
            glyph__metrics_of(g, &m);
            if (m.advance != 0 && g != GLYPH__BOX_GLYPH) {
                if (GLYPH__KERNS > 0 && last >= 0 && level == last_level)
                    m.advance += (unsigned)(level == 1 ? glyph__kerning(last, g) : glyph__kerning(g, last));
                last = g;
                last_level = level;
            }
            used += m.advance;
            /* the pen stands (right64 - used) / 64 right of x, rounded down */
            gx =
                (used <= right64 ? x + (int)((right64 - used) >> 6) : x - (int)((used - right64 + 63) >> 6)) +
                m.left;
            gy = baseline + m.top;
            if (plot != NULL)
                glyph__plot_glyph(g, &m, gx, gy, plot, ctx);
#ifdef GLYPH__REPORT_PLACES
            if (placed != NULL) {
                struct glyph__placed where;
                where.code = g == GLYPH__BOX_GLYPH ? 0 : glyph__code_of(drawn);
                where.code2 = g != GLYPH__BOX_GLYPH && (item->form & GLYPH__LIGATURE)
                                  ? glyph__code_of(GLYPH__READ_CHAR(&glyph__lig_alef[item->form >> 5]))
                                  : 0;
                where.form = item->form & GLYPH__FORM_MASK;
                where.level = level;
                where.x = gx;
                where.y = gy;
                where.glyph = g;
                placed(&where, ctx);
            }
#endif
        }
        i = end;
    }
    return used;
}

#ifdef GLYPH__REPORT_PLACES
#define GLYPH__PLACED_ARGUMENT , placed
#define GLYPH__PLACED_PARAMETER , void (*placed)(const struct glyph__placed* where, void* ctx)
#define GLYPH__NO_PLACES , NULL
#define GLYPH__PLACED_TEST || placed != NULL
#else
#define GLYPH__PLACED_TEST
#define GLYPH__PLACED_ARGUMENT
#define GLYPH__PLACED_PARAMETER
#define GLYPH__NO_PLACES
#endif

/* A line is shaped once and walked twice: for its width, then to draw it as a desktop engine
 * lays out a right-to-left line, its right end at x (x_right), the pen starting there and going
 * left, or, when left is set, its left end at x (x_left) and the pen starting the line's width
 * to the right of it; returns the width in pixels. */
static int glyph__draw(const char* text, int is1256, int x, int left, int y_top,
                       void (*plot)(int x, int y, void* ctx), void* ctx GLYPH__PLACED_PARAMETER) {
    struct glyph__item items[GLYPH_MAX_LINE];
    const int n = glyph__shape_line(text, is1256, items);
    const unsigned width64 = glyph__walk(items, n, 0, 0, 0, NULL, NULL GLYPH__NO_PLACES);
    if (plot != NULL GLYPH__PLACED_TEST)
        glyph__walk(items, n, x, left ? width64 : 0, y_top, plot, ctx GLYPH__PLACED_ARGUMENT);
    return (int)((width64 + 63) >> 6);
}

static int glyph__width(const char* text, int is1256) {
    return glyph__draw(text, is1256, 0, 0, 0, NULL, NULL GLYPH__NO_PLACES);
}

int glyph_draw_utf8(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx) {
    return glyph__draw(text, 0, x_right, 0, y_top, plot, ctx GLYPH__NO_PLACES);
}

int glyph_draw_utf8_left(const char* text, int x_left, int y_top, void (*plot)(int x, int y, void* ctx),
                         void* ctx) {
    return glyph__draw(text, 0, x_left, 1, y_top, plot, ctx GLYPH__NO_PLACES);
}

int glyph_text_width(const char* text) {
    return glyph__width(text, 0);
}

int glyph_draw_1256(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx) {
    return glyph__draw(text, 1, x_right, 0, y_top, plot, ctx GLYPH__NO_PLACES);
}

int glyph_draw_1256_left(const char* text, int x_left, int y_top, void (*plot)(int x, int y, void* ctx),
                         void* ctx) {
    return glyph__draw(text, 1, x_left, 1, y_top, plot, ctx GLYPH__NO_PLACES);
}

int glyph_text_width_1256(const char* text) {
    return glyph__width(text, 1);
}

int glyph_line_height(void) {
    return GLYPH__ASCENT + GLYPH__DESCENT;
}

int glyph_form(unsigned char prev, unsigned char cur, unsigned char next) {
    return glyph__form_between(glyph__joining_of(glyph__find_1256(prev)),
                               glyph__joining_of(glyph__find_1256(cur)),
                               glyph__joining_of(glyph__find_1256(next)));
}

size_t glyph_shape(const char* text, struct glyph_pair* pairs, size_t capacity) {
    const unsigned char* s = (const unsigned char*)text;
    unsigned char prev = 0;
    size_t i, j;
    for (i = 0; s[i] != 0; ++i) {
        unsigned char next = 0;
        for (j = i + 1; s[j] != 0; ++j) {
            if (glyph__joining_of(glyph__find_1256(s[j])) != GLYPH_TRANSPARENT) {
                next = s[j];
                break;
            }
        }
        if (i < capacity) {
            pairs[i].code = s[i];
            pairs[i].form = (unsigned char)glyph_form(prev, s[i], next);
        }
        if (glyph__joining_of(glyph__find_1256(s[i])) != GLYPH_TRANSPARENT)
            prev = s[i];
    }
    return i;
}

/* A bitmap is known by the place of its glyph's first byte in glyph__records, which holds more
 * bytes than there are glyphs. */
const unsigned char* glyph_bitmap(unsigned char code, int form) {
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
    glyph__metrics_of(g, m);
    return g;
}

int glyph_bitmap_width(const unsigned char* bitmap) {
    struct glyph__metrics m;
    glyph__bitmap_glyph(bitmap, &m);
    return m.width;
}

int glyph_bitmap_height(const unsigned char* bitmap) {
    struct glyph__metrics m;
    glyph__bitmap_glyph(bitmap, &m);
    return m.height;
}

int glyph_pixel(const unsigned char* bitmap, int x, int y) {
    struct glyph__metrics m;
    const int g = glyph__bitmap_glyph(bitmap, &m);
    if (g < 0 || x < 0 || y < 0 || x >= m.width || y >= m.height)
        return 0;
    return glyph__ink(glyph__start_of(g), &m, x, y);
}
