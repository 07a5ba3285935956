/*
 * Translates ICU's joining-type property into the project's own numbering. Bytes are answered from
 * a table built out of the code-point lookup, so both overloads agree.
 */
#include "joining_type.h"

#include "windows1256.h"

#include <unicode/uchar.h>

namespace glyfora {

JoiningType JoiningTypeOf(char32_t codePoint) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_JOINING_TYPE)) {
    case U_JT_RIGHT_JOINING:
        return JoiningType::RightJoining;
    case U_JT_DUAL_JOINING:
        return JoiningType::DualJoining;
    case U_JT_JOIN_CAUSING:
        return JoiningType::JoinCausing;
    case U_JT_TRANSPARENT:
        return JoiningType::Transparent;
    case U_JT_LEFT_JOINING:
        return JoiningType::LeftJoining;
    default:
        return JoiningType::NonJoining;
    }
}

const std::array<JoiningType, 256>& Windows1256JoiningTypes() {
    // Filled on the first call and only read afterwards; initialisation of a local static is
    // thread-safe.
    static const std::array<JoiningType, 256> types = [] {
        std::array<JoiningType, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = JoiningTypeOf(char32_t(Windows1256ToUtf16(static_cast<char>(b))[0]));
        return t;
    }();
    return types;
}

JoiningType JoiningTypeOf(char windows1256Byte) {
    // Where char is signed, byte 0xC8 is -56, so it must become unsigned before indexing.
    return Windows1256JoiningTypes()[static_cast<unsigned char>(windows1256Byte)];
}

} // namespace glyfora
