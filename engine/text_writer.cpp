// The text writer's numbers of more than four digits: groups of eight digits built in a word each.
#include "text_writer.h"

namespace coord {
namespace {

// The last count (1 to 8) digits of a word of eight digits: the word is
// shifted so that they come first and stored whole.
char* PutLastDigits(uint64_t digits, int count, char* out) {
    digits >>= 8 * (8 - count);
    std::memcpy(out, &digits, sizeof digits);
    return out + count;
}

}  // namespace

char* PutDigits(uint64_t value, int count, char* out) {
    // Groups of eight from the last; the first group has the rest.
    constexpr uint64_t kGroup = 100000000;
    if (count > 16) {
        out = PutLastDigits(EightDigits(static_cast<uint32_t>(value / (kGroup * kGroup))), count - 16, out);
        value %= kGroup * kGroup;
        count = 16;
    }
    if (count > 8) {
        out = PutLastDigits(EightDigits(static_cast<uint32_t>(value / kGroup)), count - 8, out);
        value %= kGroup;
        count = 8;
    }
    return PutLastDigits(EightDigits(static_cast<uint32_t>(value)), count, out);
}

char* PutLongDecimalsAndMark(uint64_t value, int digits, char mark, char* out) {
    TextWriter text(out);
    text.PutDecimals(value, digits);
    text.Put(mark);
    return text.End();
}

}  // namespace coord
