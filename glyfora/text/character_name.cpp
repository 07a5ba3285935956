#include "character_name.h"

#include <cstdio>

namespace glyfora {

std::string CodePointName(char32_t codePoint) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(codePoint));
    return buf;
}

} // namespace glyfora
