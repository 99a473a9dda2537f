// Fixed-point text of a double, correctly rounded at the chosen digits, and the carry of a remainder that rounds to 60.
#include <charconv>

#include "internal.h"

namespace coord {

size_t FixedText::IntegerLength() const {
    size_t n = 0;
    while (n < length && chars[n] != '.') ++n;
    return n;
}

FixedText MakeFixedText(double value, int digits) {
    FixedText text;
    char* end = std::to_chars(text.chars, text.chars + sizeof text.chars, value, std::chars_format::fixed, digits).ptr;
    text.length = static_cast<size_t>(end - text.chars);
    return text;
}

bool RoundRemainder(double value, int digits, FixedText* text) {
    *text = MakeFixedText(value, digits);
    // Below 60 before rounding, so "60" can only be followed by zeros.
    if (text->IntegerLength() != 2 || text->chars[0] != '6') return false;
    *text = MakeFixedText(0.0, digits);
    return true;
}

}  // namespace coord
