// Fuzz target: the position splitter and reader.
// Input: 1 flags byte (bit 0 longitude first, bit 1 lenient halves, bits
// 2-5 the digits of the read-back texts), then the text of a position.
// Properties: the parts lie within the text in order; a position read is
// finite with its latitude within 90 and its longitude within 180 degrees;
// and the texts printed for it, written as a position again, read back to
// a position that prints the same texts (but for the sign of a value that
// rounded to zero: zero always prints with a minus).
#include <cmath>
#include <string>

#include "coord.h"
#include "coord_position.h"
#include "fuzz_support.h"

namespace {

std::string Format(double x, int32_t kind) {
    char text[kCoordTextSize];
    FUZZ_CHECK(CoordFormat(x, kind, text, sizeof text) != nullptr, "%.17g does not format", x);
    return text;
}

void CheckParts(const std::string& text) {
    CoordPositionParts parts;
    if (!CoordSplitPosition(text.data(), static_cast<uint32_t>(text.size()), &parts)) return;
    FUZZ_CHECK(parts.count == 2 || parts.count == 3, "%u parts", parts.count);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < parts.count; ++i) {
        FUZZ_CHECK(previous <= parts.begin[i] && parts.begin[i] < parts.end[i] && parts.end[i] <= text.size(),
                   "part %u is [%u, %u) of %zu bytes", i, parts.begin[i], parts.end[i], text.size());
        previous = parts.end[i];
    }
}

// The text printed for the value read back: the same, or the same zero.
bool PrintsAgain(double again, int32_t kind, const std::string& printed) {
    const std::string text = Format(again, kind);
    return text == printed || (again == 0.0 && text.compare(1, std::string::npos, printed, 1) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const uint8_t flags = in.Take<uint8_t>();
    const std::string text = in.TakeRest();
    auto exact = ExactBlock(text.size(), '#');
    std::memcpy(exact.get(), text.data(), text.size());
    CheckParts(text);

    const uint32_t readFlags = (flags & 1 ? CoordLongitudeFirst : 0u) | (flags & 2 ? CoordLenient : 0u);
    CoordPosition position;
    if (!CoordReadPosition(exact.get(), static_cast<uint32_t>(text.size()), readFlags, &position)) {
        FUZZ_CHECK(position.latitude == 0.0 && position.longitude == 0.0 && position.altitudeFeet == 0.0,
                   "a failed read left values");
        return 0;
    }
    FUZZ_CHECK(std::isfinite(position.latitude) && std::fabs(position.latitude) <= 90.0 &&
                   std::isfinite(position.longitude) && std::fabs(position.longitude) <= 180.0 &&
                   std::isfinite(position.altitudeFeet) && std::fabs(position.altitudeFeet) < 1e6,
               "\"%s\" read as %.17g, %.17g, %.17g", Escaped(text).c_str(), position.latitude, position.longitude,
               position.altitudeFeet);

    // Every notation tavik prints for a position reads back as one.
    const int32_t digits = (flags >> 2) % 11;
    const int32_t previous = CoordSetDigits(digits);
    for (int32_t kind : {CoordKindDms, CoordKindDm, CoordKindDeg}) {
        const std::string latitude = Format(position.latitude, kind), longitude = Format(position.longitude, kind);
        const std::string printed = latitude + ", " + longitude;
        CoordPosition again;
        FUZZ_CHECK(CoordReadPosition(printed.data(), static_cast<uint32_t>(printed.size()), 0, &again),
                   "\"%s\" (printed for \"%s\") does not read back: %x", printed.c_str(), Escaped(text).c_str(),
                   CoordGetLastError());
        FUZZ_CHECK(PrintsAgain(again.latitude, kind, latitude) && PrintsAgain(again.longitude, kind, longitude),
                   "\"%s\" reads back as %.17g, %.17g", printed.c_str(), again.latitude, again.longitude);
    }
    CoordSetDigits(previous);
    return 0;
}
