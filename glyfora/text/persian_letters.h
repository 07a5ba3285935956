#pragma once

#include <string_view>

namespace glyfora {

// The 34 letters of the Persian alphabet as Windows-1256 bytes: the letters for which all four
// contextual forms are drawn.
inline constexpr std::string_view PersianLetters =
    "\x8D\xCC\xCD\xCE\xE5\xDA\xDB\xDD\xDE\xCB\xD5\xD6\x90\x98\xE3\xE4\xCA"
    "\xC7\xC2\xE1\xC8\xED\xD3\xD4\x81\xE6\xC6\xCF\xD0\xD1\xD2\x8E\xD8\xD9";

constexpr bool IsPersianLetter(char c) {
    return PersianLetters.find(c) != std::string_view::npos;
}

} // namespace glyfora
