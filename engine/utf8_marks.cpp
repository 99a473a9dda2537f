// The UTF-8 degree, minute and second marks, which the strict readers take as separators in place.
#include "coord_position.h"
#include "internal.h"

uint32_t CoordUtf8Mark(const char* text, uint32_t length, char* mark) {
    if (text == nullptr || length == 0) return 0;
    auto size = static_cast<uint32_t>(coord::MarkLength(text, text + length));
    if (size != 0 && mark != nullptr) {
        // ° º, then ′ ’, then ″ ”
        auto last = static_cast<unsigned char>(text[size - 1]);
        *mark = size == 2 ? '*' : last == 0xB2 || last == 0x99 ? '\'' : '"';
    }
    return size;
}
