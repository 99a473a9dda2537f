// First parsing stage: rewrites coordinate text into blank-separated fields and decides the sign.
#include <cstring>

#include "coord.h"
#include "internal.h"

namespace {

using coord::HemisphereSign;
using coord::IsSeparator;
using coord::IsWhitespace;
using coord::ToUpper;

// What each byte becomes in the normalized text, and the sign it sets (0 for
// all but the hemisphere letters): one lookup per byte in the main loop.
struct ByteTable {
    char normalized[256];
    int8_t sign[256];
};

constexpr ByteTable MakeByteTable() {
    ByteTable table{};
    for (int i = 0; i < 256; ++i) {
        char c = ToUpper(static_cast<char>(i));
        int32_t hemisphere = HemisphereSign(c);
        table.normalized[i] = IsSeparator(c) || hemisphere != 0 ? ' ' : c;
        table.sign[i] = static_cast<int8_t>(hemisphere);
    }
    return table;
}

constexpr ByteTable kBytes = MakeByteTable();

const char* SkipWhitespace(const char* p) {
    while (IsWhitespace(*p)) ++p;
    return p;
}

}  // namespace

int32_t CoordNormalizeText(const char* text, char* dest, uint32_t destLength) {
    if (text == nullptr || dest == nullptr || destLength == 0) {
        CoordSetLastError(COORD_ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (destLength < std::strlen(text) + 1) {
        CoordSetLastError(COORD_ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    std::memset(dest, 0, destLength);

    int32_t sign = 1;
    const char* p = SkipWhitespace(text);
    char first = ToUpper(*p);
    if (first == '-' || HemisphereSign(first) != 0) {
        sign = first == '-' ? -1 : HemisphereSign(first);
        ++p;
    }
    p = SkipWhitespace(p);

    size_t written = 0;
    char last = '\0';
    for (; *p != '\0'; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        char c = kBytes.normalized[byte];
        if (kBytes.sign[byte] != 0) sign = kBytes.sign[byte];
        if (c == ' ' && last == ' ') continue;
        dest[written++] = c;
        last = c;
    }
    // A blank at position 0 stays: it marks a text that began with a separator.
    while (written > 1 && dest[written - 1] == ' ') dest[--written] = '\0';
    return sign;
}
