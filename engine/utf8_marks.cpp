// The UTF-8 degree, minute and second marks, which the strict readers take as separators in place.
#include "coord_position.h"

uint32_t CoordUtf8Mark(const char* text, uint32_t length, char* mark) {
    if (text == nullptr || length < 2) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    char ascii = 0;
    uint32_t size = 0;
    if (bytes[0] == 0xC2 && (bytes[1] == 0xB0 || bytes[1] == 0xBA)) {  // ° º
        ascii = '*';
        size = 2;
    } else if (bytes[0] == 0xE2 && length >= 3 && bytes[1] == 0x80) {
        switch (bytes[2]) {
            case 0xB2: case 0x99: ascii = '\''; break;  // ′ ’
            case 0xB3: case 0x9D: ascii = '"'; break;   // ″ ”
            default: return 0;
        }
        size = 3;
    }
    if (size != 0 && mark != nullptr) *mark = ascii;
    return size;
}
