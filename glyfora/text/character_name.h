#pragma once

#include <string>

namespace glyfora {

// "U+06CC" style name of a code point, for messages.
std::string CodePointName(char32_t codePoint);

// Whether a code point is a control character (U+0000-U+001F, U+007F-U+009F), which has no
// picture on a line and may break one.
bool IsControlCharacter(char32_t codePoint);

} // namespace glyfora
