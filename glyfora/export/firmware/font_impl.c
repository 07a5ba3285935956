/* The routines of the firmware font. They come after the font's tables, in the one file that
 * defines GLYPH_IMPLEMENTATION, and read them only through the GLYPH__READ macros.
 *
 * The tables (made for each font):
 *   glyph__codes[c]       the characters, by code point, ascending
 *   glyph__classes[c]     bidirectional class in bits 0-3, joining type in bits 4-6
 *   glyph__forms[c]       which of the forms 1-4 the font holds, form f in bit f - 1
 *   glyph__first[c]       the first of the character's glyphs, one for each form it holds, in
 *                         the order of the forms; glyph__first[GLYPH__CHARS] ends the last
 *   glyph__lig_alef[l]    the alef that follows lam in ligature l, glyph__lig_glyph[2 l] its
 *                         glyph standing alone and glyph__lig_glyph[2 l + 1] joined before
 *   glyph__mirror_of[m]   a character mirrored in right-to-left text, glyph__mirror_to[m] the
 *                         one drawn for it, glyph__mirror_kind[m] 1 opening, 2 closing bracket
 *   glyph__kern_first[k], glyph__kern_second[k], glyph__kern_adjust[k]: kerning pairs of glyphs
 *                         in reading order, ascending, the adjustment in 1/64 pixel
 *   glyph__codes1256[b], glyph__chars1256[b]: the Windows-1256 bytes from 0x80 that the font
 *                         holds, ascending, and their characters
 *   glyph__metrics[4 g]   left, top (signed bytes), advance in 1/64 pixel (two bytes, low first)
 *   glyph__bitmap_at[g/8] where the bitmap of every eighth glyph starts in glyph__bitmaps
 *   glyph__bitmaps        for each glyph: width, height, then its pixels in GLYPH__PACKING
 */

#ifndef GLYPH_MAX_LINE
#define GLYPH_MAX_LINE 64
#endif
#if GLYPH_MAX_LINE < 1 || GLYPH_MAX_LINE > 255
#error "GLYPH_MAX_LINE must be from 1 to 255"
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
#define GLYPH__INVALID 0xFFFFFFFFUL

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
    int glyph;           /* its index, -1 for the box */
};

static unsigned long glyph__code_of(glyph__char_t ch) {
    return (unsigned long)GLYPH__READ_CODE(&glyph__codes[ch]);
}

static int glyph__bidi_of(glyph__char_t ch) {
    return ch == GLYPH__NO_CHAR ? GLYPH__ON : (GLYPH__READ8(&glyph__classes[ch]) & 15);
}

static int glyph__joining_of(glyph__char_t ch) {
    return ch == GLYPH__NO_CHAR ? GLYPH_NON_JOINING : (GLYPH__READ8(&glyph__classes[ch]) >> 4) & 7;
}

/* The character with that code point, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find(unsigned long code) {
    unsigned lo = 0, hi = GLYPH__CHARS;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo) / 2;
        const unsigned long at = glyph__code_of((glyph__char_t)mid);
        if (at == code)
            return (glyph__char_t)mid;
        if (at < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    return GLYPH__NO_CHAR;
}

/* The character of a Windows-1256 byte, or GLYPH__NO_CHAR. */
static glyph__char_t glyph__find_1256(unsigned char byte) {
    int i;
    if (byte < 0x80)
        return glyph__find(byte);
    for (i = 0; i < GLYPH__CODES1256; ++i)
        if (GLYPH__READ8(&glyph__codes1256[i]) == byte)
            return GLYPH__READ_CHAR(&glyph__chars1256[i]);
    return GLYPH__NO_CHAR;
}

/* The next code point of UTF-8 text, GLYPH__INVALID for a maximal part of a sequence that is
 * not valid (a NUL byte is never passed over). */
static unsigned long glyph__utf8(const unsigned char** text) {
    const unsigned char* s = *text;
    const unsigned char c = *s++;
    unsigned char lo = 0x80, hi = 0xBF;
    unsigned long code;
    int need;
    if (c < 0x80) {
        *text = s;
        return c;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        code = c & 0x0Fu;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        code = c & 0x07u;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else {
        *text = s;
        return GLYPH__INVALID;
    }
    while (need-- > 0) {
        if (*s < lo || *s > hi) {
            *text = s;
            return GLYPH__INVALID;
        }
        code = (code << 6) | (*s++ & 0x3Fu);
        lo = 0x80;
        hi = 0xBF;
    }
    *text = s;
    return code;
}

/* The glyph of a character in a form, or the nearest form it holds. */
static int glyph__glyph_of(glyph__char_t ch, int form) {
    const unsigned mask = GLYPH__READ8(&glyph__forms[ch]);
    static const unsigned char order[4][4] = {{1, 4, 2, 3}, {2, 3, 1, 4}, {3, 4, 2, 1}, {4, 3, 1, 2}};
    int i, f = 4;
    unsigned before;
    if (form < 1 || form > 4)
        form = 4;
    for (i = 0; i < 4; ++i) {
        f = order[form - 1][i];
        if (mask & (1u << (f - 1)))
            break;
    }
    before = mask & ((1u << (f - 1)) - 1);
    i = (int)GLYPH__READ_GLYPH(&glyph__first[ch]);
    for (; before != 0; before &= before - 1)
        ++i;
    return i;
}

static int glyph__signed8(unsigned b) {
    return b < 128 ? (int)b : (int)b - 256;
}

static long glyph__advance_of(int g) {
    const unsigned char* m = &glyph__metrics[4 * (size_t)g];
    return (long)GLYPH__READ8(m + 2) | (long)GLYPH__READ8(m + 3) << 8;
}

static size_t glyph__bitmap_size(unsigned w, unsigned h) {
#if GLYPH__PACKING == 0
    return 2 + ((size_t)w * h + 7) / 8;
#elif GLYPH__PACKING == 1 || GLYPH__PACKING == 2
    return 2 + (size_t)h * ((w + 7) / 8);
#else
    return 2 + (size_t)w * ((h + 7) / 8);
#endif
}

static const unsigned char* glyph__bitmap_of(int g) {
    const unsigned char* b = glyph__bitmaps + (size_t)GLYPH__READ_OFFSET(&glyph__bitmap_at[g / 8]);
    int k;
    for (k = g & ~7; k < g; ++k)
        b += glyph__bitmap_size(GLYPH__READ8(b), GLYPH__READ8(b + 1));
    return b;
}

/* The kerning of glyph a followed by glyph b in reading order, in 1/64 pixel. */
static long glyph__kerning(int a, int b) {
    unsigned lo = 0, hi = GLYPH__KERNS;
    const unsigned long key = (unsigned long)a << 16 | (unsigned long)b;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo) / 2;
        const unsigned long at = (unsigned long)GLYPH__READ_GLYPH(&glyph__kern_first[mid]) << 16 |
                                 (unsigned long)GLYPH__READ_GLYPH(&glyph__kern_second[mid]);
        if (at == key) {
            const long v = (long)(unsigned)GLYPH__READ16(&glyph__kern_adjust[mid]);
            return v >= 32768L ? v - 65536L : v;
        }
        if (at < key)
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
            const unsigned long code = glyph__utf8(&s);
            ch = code == GLYPH__INVALID ? GLYPH__NO_CHAR : glyph__find(code);
        }
        items[n].ch = ch;
        items[n].form = 4;
        items[n].type = (unsigned char)glyph__bidi_of(ch);
        ++n;
    }
    return n;
}

static int glyph__joins_before(int t) {
    return t == GLYPH_DUAL_JOINING || t == GLYPH_LEFT_JOINING || t == GLYPH_JOIN_CAUSING;
}
static int glyph__joins_after(int t) {
    return t == GLYPH_DUAL_JOINING || t == GLYPH_RIGHT_JOINING || t == GLYPH_JOIN_CAUSING;
}

static int glyph__form_between(int p, int c, int n) {
    const int before = (c == GLYPH_RIGHT_JOINING || c == GLYPH_DUAL_JOINING) && glyph__joins_before(p);
    const int after = (c == GLYPH_DUAL_JOINING || c == GLYPH_LEFT_JOINING) && glyph__joins_after(n);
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

/* The next and previous item that the bidirectional rules see (boundary neutrals are not). */
static int glyph__next_seen(const struct glyph__item* items, int n, int i) {
    for (++i; i < n; ++i)
        if (items[i].type != GLYPH__BN)
            return i;
    return n;
}
static int glyph__prev_seen(const struct glyph__item* items, int i) {
    for (--i; i >= 0; --i)
        if (items[i].type != GLYPH__BN)
            return i;
    return -1;
}

/* Strong direction for the neutral rules: L, or R for R, AL, EN, AN; -1 for others. */
static int glyph__strong(int t) {
    if (t == GLYPH__L)
        return GLYPH__L;
    if (t == GLYPH__R || t == GLYPH__AL || t == GLYPH__EN || t == GLYPH__AN)
        return GLYPH__R;
    return -1;
}

static int glyph__neutral(int t) {
    return t == GLYPH__B || t == GLYPH__S || t == GLYPH__WS || t == GLYPH__ON;
}

/* The weak-type rules W1-W7 of a right-to-left paragraph without embeddings. */
static void glyph__weak(struct glyph__item* items, int n) {
    int i, j, last = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W1 */
        if (items[i].type == GLYPH__BN)
            continue;
        if (items[i].type == GLYPH__NSM)
            items[i].type = (unsigned char)last;
        last = items[i].type;
    }
    last = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W2, W3 */
        const int t = items[i].type;
        if (t == GLYPH__L || t == GLYPH__R || t == GLYPH__AL)
            last = t;
        else if (t == GLYPH__EN && last == GLYPH__AL)
            items[i].type = GLYPH__AN;
    }
    for (i = 0; i < n; ++i)
        if (items[i].type == GLYPH__AL)
            items[i].type = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W4 */
        const int t = items[i].type;
        int p, q;
        if (t != GLYPH__ES && t != GLYPH__CS)
            continue;
        p = glyph__prev_seen(items, i);
        q = glyph__next_seen(items, n, i);
        if (p < 0 || q >= n || items[p].type != items[q].type)
            continue;
        if (items[p].type == GLYPH__EN || (t == GLYPH__CS && items[p].type == GLYPH__AN))
            items[i].type = items[p].type;
    }
    for (i = 0; i < n; ++i) { /* W5 */
        int p;
        if (items[i].type != GLYPH__ET)
            continue;
        for (j = i; j < n && (items[j].type == GLYPH__ET || items[j].type == GLYPH__BN); ++j) {
        }
        p = glyph__prev_seen(items, i);
        if ((p >= 0 && items[p].type == GLYPH__EN) || (j < n && items[j].type == GLYPH__EN))
            for (; i < j; ++i)
                if (items[i].type == GLYPH__ET)
                    items[i].type = GLYPH__EN;
        i = j - 1;
    }
    for (i = 0; i < n; ++i) /* W6 */
        if (items[i].type == GLYPH__ES || items[i].type == GLYPH__ET || items[i].type == GLYPH__CS)
            items[i].type = GLYPH__ON;
    last = GLYPH__R;
    for (i = 0; i < n; ++i) { /* W7 */
        const int t = items[i].type;
        if (t == GLYPH__L || t == GLYPH__R)
            last = t;
        else if (t == GLYPH__EN && last == GLYPH__L)
            items[i].type = GLYPH__L;
    }
}

/* Sets a bracket of a pair, and the marks after it, to a direction (rule N0). */
static void glyph__set_bracket(struct glyph__item* items, int n, int i, int dir) {
    items[i].type = (unsigned char)dir;
    for (++i; i < n; ++i) {
        const int original = glyph__bidi_of(items[i].ch);
        if (original == GLYPH__BN)
            continue;
        if (original != GLYPH__NSM)
            break;
        items[i].type = (unsigned char)dir;
    }
}

/* Rule N0: paired brackets take the direction of what they enclose. */
static void glyph__brackets(struct glyph__item* items, int n) {
    unsigned char open_at[GLYPH__BRACKET_DEPTH];
    glyph__char_t closer[GLYPH__BRACKET_DEPTH];
    unsigned char pair_open[GLYPH__BRACKET_DEPTH], pair_close[GLYPH__BRACKET_DEPTH];
    int depth = 0, pairs = 0, i, j, k;
    if (GLYPH__MIRRORS == 0)
        return;
    for (i = 0; i < n && pairs < GLYPH__BRACKET_DEPTH; ++i) {
        int m, kind;
        if (items[i].type != GLYPH__ON || items[i].ch == GLYPH__NO_CHAR)
            continue;
        m = glyph__mirror_entry(items[i].ch);
        if (m < 0)
            continue;
        kind = GLYPH__READ8(&glyph__mirror_kind[m]);
        if (kind == 1) {
            if (depth == GLYPH__BRACKET_DEPTH)
                break;
            open_at[depth] = (unsigned char)i;
            closer[depth] = GLYPH__READ_CHAR(&glyph__mirror_to[m]);
            ++depth;
        } else if (kind == 2) {
            for (k = depth - 1; k >= 0; --k)
                if (closer[k] == items[i].ch)
                    break;
            if (k < 0)
                continue;
            /* Keep the pairs in the order of their opening brackets. */
            for (j = pairs; j > 0 && pair_open[j - 1] > open_at[k]; --j) {
                pair_open[j] = pair_open[j - 1];
                pair_close[j] = pair_close[j - 1];
            }
            pair_open[j] = open_at[k];
            pair_close[j] = (unsigned char)i;
            ++pairs;
            depth = k;
        }
    }
    for (k = 0; k < pairs; ++k) {
        const int o = pair_open[k], c = pair_close[k];
        int inside_r = 0, inside_l = 0, dir = -1;
        for (i = o + 1; i < c; ++i) {
            const int s = glyph__strong(items[i].type);
            inside_r |= s == GLYPH__R;
            inside_l |= s == GLYPH__L;
        }
        if (inside_r) {
            dir = GLYPH__R;
        } else if (inside_l) {
            int before = GLYPH__R;
            for (i = o - 1; i >= 0; --i) {
                const int s = glyph__strong(items[i].type);
                if (s >= 0) {
                    before = s;
                    break;
                }
            }
            dir = before;
        }
        if (dir >= 0) {
            glyph__set_bracket(items, n, o, dir);
            glyph__set_bracket(items, n, c, dir);
        }
    }
}

/* Rules N1, N2, I1-I2 and L1: each item's type becomes its level, 1 or 2. */
static void glyph__levels(struct glyph__item* items, int n) {
    int i, j;
    for (i = 0; i < n; ++i) {
        int before = GLYPH__R, after = GLYPH__R, p, dir;
        if (!glyph__neutral(items[i].type))
            continue;
        for (j = i; j < n && (glyph__neutral(items[j].type) || items[j].type == GLYPH__BN); ++j) {
        }
        p = glyph__prev_seen(items, i);
        if (p >= 0)
            before = glyph__strong(items[p].type);
        if (j < n)
            after = glyph__strong(items[j].type);
        dir = before == after ? before : GLYPH__R;
        for (; i < j; ++i)
            if (items[i].type != GLYPH__BN)
                items[i].type = (unsigned char)dir;
        i = j - 1;
    }
    for (i = 0; i < n; ++i) {
        const int t = items[i].type;
        if (t == GLYPH__BN) {
            items[i].type = (unsigned char)(i > 0 ? items[i - 1].type : 1);
            continue;
        }
        items[i].type = (unsigned char)(t == GLYPH__L || t == GLYPH__EN || t == GLYPH__AN ? 2 : 1);
    }
    /* L1: segment separators, and blanks before them or at the end, at the paragraph's level. */
    for (i = n, j = 1; i-- > 0;) {
        const int original = glyph__bidi_of(items[i].ch);
        if (original == GLYPH__S || original == GLYPH__B) {
            items[i].type = 1;
            j = 1;
        } else if (j && (original == GLYPH__WS || original == GLYPH__BN)) {
            items[i].type = 1;
        } else {
            j = 0;
        }
    }
}

static void glyph__plot_bitmap(const unsigned char* b, int x0, int y0, void (*plot)(int x, int y, void* ctx),
                               void* ctx) {
    const int w = GLYPH__READ8(b), h = GLYPH__READ8(b + 1);
    int x, y;
#if GLYPH__PACKING == 0
    const unsigned char* p = b + 2;
    unsigned bits = 0, left = 0;
    for (y = 0; y < h; ++y)
        for (x = 0; x < w; ++x) {
            if (left == 0) {
                bits = GLYPH__READ8(p++);
                left = 8;
            }
            if (bits & 1u)
                plot(x0 + x, y0 + y, ctx);
            bits >>= 1;
            --left;
        }
#else
    for (y = 0; y < h; ++y)
        for (x = 0; x < w; ++x)
            if (glyph_pixel(b, x, y))
                plot(x0 + x, y0 + y, ctx);
#endif
}

static int glyph__floor64(long pen) {
    return (int)(pen >= 0 ? pen / 64 : -((-pen + 63) / 64));
}

/* Lays out and draws one line: plot (if not NULL) for every ink pixel, placed (if not NULL)
 * for every glyph, right to left from the pen start (in 1/64 pixel). Returns the width in 1/64
 * pixel. */
static long glyph__layout(const char* text, int is1256, long start, int y_top,
                          void (*plot)(int x, int y, void* ctx), void* ctx,
                          void (*placed)(const struct glyph__placed* where, void* ctx)) {
    struct glyph__item items[GLYPH_MAX_LINE];
    const int baseline = y_top + GLYPH__ASCENT;
    long pen = start;
    int n = glyph__read(text, is1256, items), i = 0, last = -1, last_level = 0;
    glyph__join(items, n);
    glyph__weak(items, n);
    glyph__brackets(items, n);
    glyph__levels(items, n);
    while (i < n) {
        /* A run at level 2 reads left to right: its last item stands at its right end. */
        int end = i + 1, k;
        if (items[i].type == 2)
            while (end < n && items[end].type == 2)
                ++end;
        for (k = 0; k < end - i; ++k) {
            const int at = items[i].type == 2 ? end - 1 - k : i + k;
            const struct glyph__item* item = &items[at];
            const int level = item->type;
            struct glyph__placed where;
            glyph__char_t ch = item->ch;
            int g = -1, form = item->form & GLYPH__FORM_MASK;
            long advance;
            where.code2 = 0;
            if (item->form & GLYPH__HIDDEN)
                continue;
            if (ch != GLYPH__NO_CHAR && (item->form & GLYPH__LIGATURE)) {
                const int l = item->form >> 5;
                g = (int)GLYPH__READ_GLYPH(&glyph__lig_glyph[2 * l + (form == 3)]);
                if (g == (int)GLYPH__NO_GLYPH)
                    g = (int)GLYPH__READ_GLYPH(&glyph__lig_glyph[2 * l + (form != 3)]);
                where.code2 = glyph__code_of(GLYPH__READ_CHAR(&glyph__lig_alef[l]));
            } else if (ch != GLYPH__NO_CHAR) {
                if (level == 1) {
                    const int m = glyph__mirror_entry(ch);
                    if (m >= 0 && GLYPH__READ_CHAR(&glyph__mirror_to[m]) != GLYPH__NO_CHAR)
                        ch = GLYPH__READ_CHAR(&glyph__mirror_to[m]);
                }
                g = glyph__glyph_of(ch, form);
            }
            advance = g < 0 ? GLYPH__BOX_ADVANCE64 : glyph__advance_of(g);
            if (g >= 0 && advance != 0) {
                if (last >= 0 && level == last_level)
                    advance += level == 1 ? glyph__kerning(last, g) : glyph__kerning(g, last);
                last = g;
                last_level = level;
            }
            pen -= advance;
            where.code = ch == GLYPH__NO_CHAR ? 0 : glyph__code_of(ch);
            where.form = form;
            where.level = level;
            where.glyph = g;
            if (g < 0) {
                where.x = glyph__floor64(pen) + 1;
                where.y = baseline - GLYPH__BOX_HEIGHT;
                if (plot != NULL) {
                    int x, y;
                    for (y = 0; y < GLYPH__BOX_HEIGHT; ++y)
                        for (x = 0; x < GLYPH__BOX_WIDTH; ++x)
                            if (y == 0 || x == 0 || y == GLYPH__BOX_HEIGHT - 1 || x == GLYPH__BOX_WIDTH - 1)
                                plot(where.x + x, where.y + y, ctx);
                }
            } else {
                const unsigned char* m = &glyph__metrics[4 * (size_t)g];
                where.x = glyph__floor64(pen) + glyph__signed8(GLYPH__READ8(m));
                where.y = baseline + glyph__signed8(GLYPH__READ8(m + 1));
                if (plot != NULL)
                    glyph__plot_bitmap(glyph__bitmap_of(g), where.x, where.y, plot, ctx);
            }
            if (placed != NULL)
                placed(&where, ctx);
        }
        i = end;
    }
    return start - pen;
}

/* A line is laid out twice: once for its width, then drawn with its left end on a whole pixel,
 * x_right less the width, so that every glyph falls on the pixel the engine gives it when it
 * lays the line out from its left end. Returns the width in pixels. */
static int glyph__draw(const char* text, int is1256, int x_right, int y_top,
                       void (*plot)(int x, int y, void* ctx), void* ctx,
                       void (*placed)(const struct glyph__placed* where, void* ctx)) {
    const long width64 = glyph__layout(text, is1256, 0, 0, NULL, NULL, NULL);
    const int width = (int)((width64 + 63) / 64);
    glyph__layout(text, is1256, ((long)x_right - width) * 64 + width64, y_top, plot, ctx, placed);
    return width;
}

int glyph_draw_utf8(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx) {
    return glyph__draw(text, 0, x_right, y_top, plot, ctx, NULL);
}

int glyph_text_width(const char* text) {
    return (int)((glyph__layout(text, 0, 0, 0, NULL, NULL, NULL) + 63) / 64);
}

int glyph_draw_1256(const char* text, int x_right, int y_top, void (*plot)(int x, int y, void* ctx),
                    void* ctx) {
    return glyph__draw(text, 1, x_right, y_top, plot, ctx, NULL);
}

int glyph_text_width_1256(const char* text) {
    return (int)((glyph__layout(text, 1, 0, 0, NULL, NULL, NULL) + 63) / 64);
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

const unsigned char* glyph_bitmap(unsigned char code, int form) {
    const glyph__char_t ch = glyph__find_1256(code);
    if (code == 0 || ch == GLYPH__NO_CHAR)
        return NULL;
    return glyph__bitmap_of(glyph__glyph_of(ch, form));
}

int glyph_bitmap_width(const unsigned char* bitmap) {
    return bitmap == NULL ? 0 : GLYPH__READ8(bitmap);
}

int glyph_bitmap_height(const unsigned char* bitmap) {
    return bitmap == NULL ? 0 : GLYPH__READ8(bitmap + 1);
}

int glyph_pixel(const unsigned char* bitmap, int x, int y) {
    const int w = glyph_bitmap_width(bitmap), h = glyph_bitmap_height(bitmap);
    const unsigned char* p;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    p = bitmap + 2;
#if GLYPH__PACKING == 0
    {
        const size_t bit = (size_t)y * (size_t)w + (size_t)x;
        return (GLYPH__READ8(p + bit / 8) >> (bit % 8)) & 1;
    }
#elif GLYPH__PACKING == 1
    return (GLYPH__READ8(p + (size_t)y * (((size_t)w + 7) / 8) + (size_t)x / 8) >> (x % 8)) & 1;
#elif GLYPH__PACKING == 2
    return (GLYPH__READ8(p + (size_t)y * (((size_t)w + 7) / 8) + (size_t)x / 8) >> (7 - x % 8)) & 1;
#elif GLYPH__PACKING == 3
    return (GLYPH__READ8(p + (size_t)(y / 8) * (size_t)w + (size_t)x) >> (y % 8)) & 1;
#else
    return (GLYPH__READ8(p + (size_t)(y / 8) * (size_t)w + (size_t)x) >> (7 - y % 8)) & 1;
#endif
}
