// Maps the UTF-8 degree, minute and second marks onto the engine's ASCII marks.
#include "utf8_marks.h"

#include <cstring>

namespace {

// The mark for the sequence starting at text[i], or 0; *length gets its size.
char MarkAt(const unsigned char* text, std::size_t size, std::size_t i, std::size_t* length) {
    if (text[i] == 0xC2 && i + 1 < size) {
        *length = 2;
        if (text[i + 1] == 0xB0 || text[i + 1] == 0xBA) return '*';  // ° º
        return 0;
    }
    if (text[i] == 0xE2 && i + 2 < size && text[i + 1] == 0x80) {
        *length = 3;
        switch (text[i + 2]) {
            case 0xB2: case 0x99: return '\'';  // ′ ’
            case 0xB3: case 0x9D: return '"';   // ″ ”
        }
    }
    return 0;
}

}  // namespace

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
        std::size_t length = 1;
        char mark = MarkAt(bytes, size, i, &length);
        dest[out++] = mark ? mark : text[i];
        i += mark ? length : 1;
    }
    if (out >= destSize) return -1;
    dest[out] = '\0';
    return static_cast<std::ptrdiff_t>(out);
}
