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

// The letters of Arabic text: hamza and the alefs and letters that carry it, the 28 letters with
// teh marbuta, alef maksura and Arabic yeh and kaf, and the tatweel that stretches a join.
inline constexpr std::u32string_view ArabicLetters =
    U"\u0621\u0622\u0623\u0624\u0625\u0626\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F"
    U"\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0640\u0641\u0642\u0643"
    U"\u0644\u0645\u0646\u0647\u0648\u0649\u064A";

// The letters of Urdu text: the Persian letters with tteh, ddal, rreh, noon ghunna, heh
// doachashmee, heh goal, yeh barree (also with hamza above), waw and yeh with hamza.
inline constexpr std::u32string_view UrduLetters =
    U"\u0621\u0622\u0627\u0628\u067E\u062A\u0679\u062B\u062C\u0686\u062D\u062E\u062F\u0688\u0630"
    U"\u0631\u0691\u0632\u0698\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9"
    U"\u06AF\u0644\u0645\u0646\u06BA\u0648\u0624\u06C1\u06BE\u06CC\u0626\u06D2\u06D3";

// The harakat: the three tanwin, fatha, damma, kasra, shadda and sukun.
inline constexpr std::u32string_view Harakat = U"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652";

} // namespace glyfora
