// Reads one integer the way "%d" does, reporting overflow instead of leaving it undefined.
#include "coord.h"

CoordIntRead CoordReadInt(const char* text, int32_t* value) {
    if (text == nullptr) return CoordIntRead::None;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') return CoordIntRead::None;

    // INT32_MIN's magnitude is one more than INT32_MAX. Clamping at the limit
    // keeps the accumulator itself from overflowing on long digit runs.
    const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : INT32_MAX;
    int64_t magnitude = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) {
            overflow = true;
            magnitude = limit;
        }
    }
    if (overflow) return CoordIntRead::Overflow;
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return CoordIntRead::Read;
}
