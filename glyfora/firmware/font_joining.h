/* How a character joins its neighbours: its Unicode joining type. These numbers are the joining
 * types of every output and of the programs (glyfora/text/joining_type.h takes them from here). */
#ifndef GLYPH_JOINING_H
#define GLYPH_JOINING_H

#define GLYPH_NON_JOINING 0   /* digits, blanks, Latin, punctuation, hamza, ZWNJ */
#define GLYPH_RIGHT_JOINING 1 /* joins only the letter before it: alef, dal, reh, waw */
#define GLYPH_DUAL_JOINING 2  /* joins the letters on both sides */
#define GLYPH_JOIN_CAUSING 3  /* makes its neighbours join, keeps its shape: tatweel, ZWJ */
#define GLYPH_TRANSPARENT 4   /* a mark, passed over when looking for neighbours */
#define GLYPH_LEFT_JOINING 5  /* joins only the letter after it */

/* A character of Windows-1256 text and its form 1-4 (initial, medial, final, isolated). */
struct glyph_pair {
    unsigned char code;
    unsigned char form;
};

#endif /* GLYPH_JOINING_H */
