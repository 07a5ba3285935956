/* The forms of Windows-1256 text, one character at a time, for a program that draws the forms
 * itself: the routines of every output that holds forms. Before this file come font_joining.h,
 * GLYPH__DEF (what each routine is declared as) and GLYPH__JOINING_1256(byte), the joining type
 * of a byte's character. */

/* The form of a character of joining type c between neighbours of joining types p and n: it
 * joins the one before when c is right or dual joining and p joins the letter after it (dual,
 * join causing, left joining); it joins the one after when c is dual or left joining and n joins
 * the letter before it (dual, join causing, right joining). */
static int glyph__form_between(int p, int c, int n) {
    const int before =
        (((1 << GLYPH_RIGHT_JOINING) | (1 << GLYPH_DUAL_JOINING)) >> c & 1) &&
        (((1 << GLYPH_DUAL_JOINING) | (1 << GLYPH_JOIN_CAUSING) | (1 << GLYPH_LEFT_JOINING)) >> p & 1);
    const int after =
        (((1 << GLYPH_DUAL_JOINING) | (1 << GLYPH_LEFT_JOINING)) >> c & 1) &&
        (((1 << GLYPH_RIGHT_JOINING) | (1 << GLYPH_DUAL_JOINING) | (1 << GLYPH_JOIN_CAUSING)) >> n & 1);
    return before ? (after ? 2 : 3) : (after ? 1 : 4);
}

/* The form of the character cur (1 initial, 2 medial, 3 final, 4 isolated) between prev, the
 * nearest character before it that is not a mark, and next, the nearest one after it; 0 where
 * there is none. "Before" is to the right, as Persian is written. */
GLYPH__DEF int glyph_form(unsigned char prev, unsigned char cur, unsigned char next) {
    return glyph__form_between(GLYPH__JOINING_1256(prev), GLYPH__JOINING_1256(cur),
                               GLYPH__JOINING_1256(next));
}

/* Writes a (code, form) pair for each character of the NUL-terminated Windows-1256 text into
 * pairs, at most capacity of them, in the order of the text, each letter in its form between
 * its neighbours as glyph_form() finds it. In a word of Persian letters pairs[0] stands at the
 * right and each one after it to the left of the one before; digits and Latin letters keep their
 * reading order (left to right), and lam + alef stay two pairs. Returns the number of characters
 * in the text (0 for NULL), which is more than capacity when not all of them fit. */
GLYPH__DEF size_t glyph_shape(const char* text, struct glyph_pair* pairs, size_t capacity) {
    const unsigned char* s = (const unsigned char*)text;
    unsigned char prev = 0;
    size_t i, j;
    if (s == NULL)
        return 0;
    for (i = 0; s[i] != 0; ++i) {
        unsigned char next = 0;
        for (j = i + 1; s[j] != 0; ++j) {
            if (GLYPH__JOINING_1256(s[j]) != GLYPH_TRANSPARENT) {
                next = s[j];
                break;
            }
        }
        if (i < capacity) {
            pairs[i].code = s[i];
            pairs[i].form = (unsigned char)glyph_form(prev, s[i], next);
        }
        if (GLYPH__JOINING_1256(s[i]) != GLYPH_TRANSPARENT)
            prev = s[i];
    }
    return i;
}
