#pragma once

#include "firmware/font_joining.h"

#include <array>

namespace glyfora {

// How a character takes part in the joining of Arabic script, as the Unicode joining-type
// property has it, numbered as the firmware routines and every output number them. "Before" and
// "after" are in reading order: the letter before stands to the right.
enum class JoiningType {
    NonJoining = GLYPH_NON_JOINING, // digits, blanks, Latin, punctuation, hamza, the zero-width non-joiner
    RightJoining = GLYPH_RIGHT_JOINING, // joins the letter before it only: alef, dal, reh, waw ...
    DualJoining = GLYPH_DUAL_JOINING,   // joins on both sides: beh, seen, heh, Persian yeh ...
    JoinCausing = GLYPH_JOIN_CAUSING,   // makes its neighbours join without changing shape: tatweel, ZWJ
    Transparent = GLYPH_TRANSPARENT,    // marks, skipped when looking for a letter's neighbours
    LeftJoining = GLYPH_LEFT_JOINING,   // joins the letter after it only (none in Windows-1256)
};

// The type of a Unicode code point, from ICU's character data.
JoiningType JoiningTypeOf(char32_t codePoint);

// The type of each Windows-1256 byte's character.
const std::array<JoiningType, 256>& Windows1256JoiningTypes();
JoiningType JoiningTypeOf(char windows1256Byte);

// Whether a character of this type joins a joining neighbour after it.
constexpr bool JoinsAfter(JoiningType t) {
    return t == JoiningType::LeftJoining || t == JoiningType::DualJoining || t == JoiningType::JoinCausing;
}

} // namespace glyfora
