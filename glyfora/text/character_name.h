#pragma once

#include <string>

namespace glyfora {

// "U+06CC" style name of a code point, for messages.
std::string CodePointName(char32_t codePoint);

} // namespace glyfora
