// Maps the UTF-8 degree, minute and second marks onto the engine's ASCII marks.
#include "utf8_marks.h"

#include <algorithm>
#include <cstring>

#include "coord_position.h"

std::ptrdiff_t MapUtf8Marks(const char* text, std::size_t size, char* dest, std::size_t destSize) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t out = 0;
    for (std::size_t i = 0; i < size;) {
        // Every mark starts with 0xC2 or 0xE2: the bytes before the next of
        // those go over in one piece.
        std::size_t plain = i;
        while (plain < size && bytes[plain] != 0xC2 && bytes[plain] != 0xE2) ++plain;
        if (out + (plain - i) >= destSize) return -1;
        std::memcpy(dest + out, text + i, plain - i);
        out += plain - i;
        i = plain;
        if (i == size) break;

        if (out + 1 >= destSize) return -1;
        char mark = 0;
        uint32_t length = CoordUtf8Mark(text + i, static_cast<uint32_t>(std::min<std::size_t>(size - i, 3)), &mark);
        dest[out++] = length != 0 ? mark : text[i];
        i += length != 0 ? length : 1;
    }
    if (out >= destSize) return -1;
    dest[out] = '\0';
    return static_cast<std::ptrdiff_t>(out);
}
