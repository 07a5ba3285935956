// Windows-1256 text: any UTF-16 input either converts, one byte to a character, or is refused
// at a character that truly has no byte; every byte converts to a character and back.

#include "text/windows1256.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool EveryByteRoundTrips() {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const auto back = glyfora::Utf16ToWindows1256(glyfora::Windows1256ToUtf16(byte));
        if (!back.ok() || back.bytes != std::string(1, byte))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool roundTrips = EveryByteRoundTrips();
    if (!roundTrips)
        std::abort();

    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const glyfora::Windows1256Result r = glyfora::Utf16ToWindows1256(text);
    if (!r.ok()) {
        const auto& f = *r.failure;
        if (f.position >= text.size() || !r.bytes.empty())
            std::abort();
        // What comes before the failure converts; the failing character alone does not.
        if (!glyfora::Utf16ToWindows1256(std::u16string_view(text).substr(0, f.position)).ok())
            std::abort();
        const std::size_t length = f.codePoint > 0xFFFF ? 2 : 1;
        if (glyfora::Utf16ToWindows1256(std::u16string_view(text).substr(f.position, length)).ok())
            std::abort();
        return 0;
    }
    // Each character became one byte, and each byte's character converts back to that byte.
    const std::u16string back = glyfora::Windows1256ToUtf16(r.bytes);
    if (back.size() != r.bytes.size())
        std::abort();
    for (std::size_t i = 0; i < r.bytes.size(); ++i) {
        const auto again = glyfora::Utf16ToWindows1256(std::u16string(1, back[i]));
        if (!again.ok() || again.bytes[0] != r.bytes[i])
            std::abort();
    }
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++codePoints)
        if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size())
            ++i;
    if (codePoints != r.bytes.size())
        std::abort();
    return 0;
}
