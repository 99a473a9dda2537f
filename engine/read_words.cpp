// Reads the integer texts of the simulator forms: word pairs, 64-bit values and 32-bit values.
#include "coord_forms.h"

namespace {

enum class Notation { Decimal, Prefixed, Suffixed };  // 123, 0x7B, 07Bh

// One unsigned number as written; overflow marks a value past 64 bits.
struct Word {
    Notation notation;
    uint64_t value;
    bool overflow;
};

bool IsWhitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipWhitespace(const char* p) {
    while (IsWhitespace(*p)) ++p;
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accumulates digits [begin, end) in base; saturates instead of wrapping.
void Accumulate(const char* begin, const char* end, uint64_t base, Word* word) {
    word->value = 0;
    word->overflow = false;
    for (const char* p = begin; p != end; ++p) {
        uint64_t digit = static_cast<uint64_t>(HexDigit(*p));
        if (word->value > (UINT64_MAX - digit) / base) {
            word->overflow = true;
            return;
        }
        word->value = word->value * base + digit;
    }
}

// Reads the number at p. Returns the position after it, or null when no
// number in one of the three notations starts there; what follows is the
// caller's to check.
const char* ReadWord(const char* p, Word* word) {
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0) {
        const char* begin = p + 2;
        const char* end = begin;
        while (HexDigit(*end) >= 0) ++end;
        word->notation = Notation::Prefixed;
        Accumulate(begin, end, 16, word);
        return end;
    }
    if (*p < '0' || *p > '9') return nullptr;
    const char* end = p;
    bool decimal = true;
    for (; HexDigit(*end) >= 0; ++end) decimal = decimal && *end <= '9';
    if (*end == 'h' || *end == 'H') {
        word->notation = Notation::Suffixed;
        Accumulate(p, end, 16, word);
        return end + 1;
    }
    // Hexadecimal letters without the "h" are no number: "1A" is not 1.
    if (!decimal) return nullptr;
    word->notation = Notation::Decimal;
    Accumulate(p, end, 10, word);
    return end;
}

int Fail(uint32_t code) {
    CoordSetLastError(code);
    return 0;
}

// The whole of text (but for whitespace around it) as one number; a sign may
// stand before a decimal number only, and only when signs are allowed.
bool ReadOneWord(const char* text, bool allowSign, Word* word, bool* negative) {
    if (text == nullptr) return false;
    const char* p = SkipWhitespace(text);
    bool hasSign = *p == '-' || *p == '+';
    *negative = *p == '-';
    if (hasSign) {
        if (!allowSign) return false;
        ++p;
    }
    p = ReadWord(p, word);
    if (p == nullptr || (hasSign && word->notation != Notation::Decimal)) return false;
    return *SkipWhitespace(p) == '\0';
}

}  // namespace

int CoordReadPair(const char* text, uint32_t* high, uint32_t* low) {
    if (text == nullptr || high == nullptr || low == nullptr) return Fail(COORD_ERROR_INVALID_PARAMETER);
    Word words[2];
    const char* p = ReadWord(SkipWhitespace(text), &words[0]);
    if (p == nullptr) return Fail(COORD_ERROR_INVALID_DATA);
    // The separator: blanks, a comma, or a comma with blanks around it.
    const char* separator = p;
    p = SkipWhitespace(p);
    if (*p == ',') p = SkipWhitespace(p + 1);
    if (p == separator) return Fail(COORD_ERROR_INVALID_DATA);
    p = ReadWord(p, &words[1]);
    if (p == nullptr || *SkipWhitespace(p) != '\0') return Fail(COORD_ERROR_INVALID_DATA);
    // A mix such as "0x4D2996 49581" could mean two things: refuse it.
    if (words[0].notation != words[1].notation) return Fail(COORD_ERROR_INVALID_DATA);
    if (words[0].overflow || words[0].value > UINT32_MAX || words[1].overflow || words[1].value > 0xFFFF) {
        return Fail(COORD_ERROR_INVALID_PARAMETER);
    }
    *high = static_cast<uint32_t>(words[0].value);
    *low = static_cast<uint32_t>(words[1].value);
    return 1;
}

int CoordReadInt64(const char* text, int64_t* value) {
    if (value == nullptr) return Fail(COORD_ERROR_INVALID_PARAMETER);
    Word word;
    bool negative;
    if (!ReadOneWord(text, true, &word, &negative)) return Fail(COORD_ERROR_INVALID_DATA);
    if (word.overflow) return Fail(COORD_ERROR_INVALID_PARAMETER);
    if (word.notation != Notation::Decimal) {
        // The bit pattern, read in two's complement.
        *value = static_cast<int64_t>(word.value);
        return 1;
    }
    // INT64_MIN's magnitude is one more than INT64_MAX.
    uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX};
    if (word.value > limit) return Fail(COORD_ERROR_INVALID_PARAMETER);
    *value = static_cast<int64_t>(negative ? 0 - word.value : word.value);
    return 1;
}

int CoordReadUInt32(const char* text, uint32_t* value) {
    if (value == nullptr) return Fail(COORD_ERROR_INVALID_PARAMETER);
    Word word;
    bool negative;
    if (!ReadOneWord(text, false, &word, &negative)) return Fail(COORD_ERROR_INVALID_DATA);
    if (word.overflow || word.value > UINT32_MAX) return Fail(COORD_ERROR_INVALID_PARAMETER);
    *value = static_cast<uint32_t>(word.value);
    return 1;
}
