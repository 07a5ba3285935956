#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glyfora {

// Text inside the tool is a string of Windows-1256 bytes, one byte a character. These convert
// it to and from Unicode at the edges: drawing, widgets and files that want UTF-8. ICU does
// every conversion.

// Every one of the 256 bytes has its character.
std::u16string Windows1256ToUtf16(std::string_view bytes);
std::u16string Windows1256ToUtf16(char byte);
std::string Windows1256ToUtf8(std::string_view bytes);
QString Windows1256ToQString(std::string_view bytes);

// A character that has no Windows-1256 byte: its code point and where it starts in the input
// (an index into the UTF-16 text).
struct UnmappableCharacter {
    char32_t codePoint;
    std::size_t position;
};

struct Windows1256Result {
    std::string bytes;                          // the converted text, when everything converted
    std::optional<UnmappableCharacter> failure; // the first character that did not
    bool ok() const { return !failure; }
};

// Converts Unicode to Windows-1256. Besides the exact mappings, Persian yeh (U+06CC), which
// Persian keyboards type, becomes 0xED, as the Windows best-fit table has it. A character
// without a byte is reported, never replaced.
Windows1256Result Utf16ToWindows1256(std::u16string_view text);
Windows1256Result QStringToWindows1256(const QString& text);

} // namespace glyfora
