/*
 * Names code points and classifies them through ICU's character data.
 */
#include "character_name.h"

#include <unicode/uchar.h>

#include <cstdio>

namespace glyfora {

std::string CodePointName(char32_t codePoint) {
    char buf[16];
    // Four digits are a minimum: 0x41 gives U+0041, 0x1F600 gives U+1F600.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(codePoint));
    return buf;
}

bool IsControlCharacter(char32_t codePoint) {
    return u_charType(static_cast<UChar32>(codePoint)) == U_CONTROL_CHAR;
}

} // namespace glyfora
