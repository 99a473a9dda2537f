// Fuzz target: the strict angle reader and its compact forms.
// Input: 1 mode byte, then
//   mode bit 0 clear: the text itself, read by both readers with the axis of
//     bits 1-2; whatever they accept is a finite angle within its limit, and
//     the compact reader accepts nothing the angle reader refuses;
//   mode bit 0 set: a compact text built from fields (degrees, minutes,
//     seconds and fraction taken from the input, the layout and the letter's
//     place from the mode), which must read exactly as the same fields
//     written apart.
#include <cmath>
#include <string>

#include "coord.h"
#include "coord_position.h"
#include "fuzz_support.h"

namespace {

const char kLetters[] = "NSEW";

void CheckText(const std::string& text, int32_t axis) {
    auto exact = ExactBlock(text.size(), '#');  // no terminator: reading past the length faults
    std::memcpy(exact.get(), text.data(), text.size());
    double angle = 1.0, compact = 1.0;
    const uint32_t length = static_cast<uint32_t>(text.size());
    const int angleRead = CoordReadAngle(exact.get(), length, axis, &angle);
    const int compactRead = CoordReadCompact(exact.get(), length, &compact);
    if (!angleRead) FUZZ_CHECK(angle == 0.0, "a failed read left %.17g", angle);
    if (!compactRead) FUZZ_CHECK(compact == 0.0, "a failed compact read left %.17g", compact);
    const double limit = axis == CoordAxisLatitude ? 90.0 : 180.0;
    FUZZ_CHECK(!angleRead || (std::isfinite(angle) && std::fabs(angle) <= limit), "\"%s\" read as %.17g",
               Escaped(text).c_str(), angle);
    FUZZ_CHECK(!compactRead || (std::isfinite(compact) && std::fabs(compact) <= 180.0),
               "\"%s\" read compact as %.17g", Escaped(text).c_str(), compact);
    // A compact text of four digits or more is read by the angle reader too,
    // to the same value.
    if (compactRead && axis == CoordAxisAny) {
        std::size_t digits = 0;
        for (char c : text) digits += c >= '0' && c <= '9' && text.find('.') > text.find(c) ? 1 : 0;
        if (digits >= 4) {
            FUZZ_CHECK(angleRead && SameBits(angle, compact), "\"%s\": compact %.17g, angle %d %.17g",
                       Escaped(text).c_str(), compact, angleRead, angle);
        }
    }
}

std::string Digits(uint64_t value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) text.insert(0, "0");
    return text;
}

void CheckBuilt(uint8_t mode, FuzzInput& in) {
    const char letter = kLetters[(mode >> 1) & 3];
    const bool latitude = letter == 'N' || letter == 'S';
    const int fields = 1 + (mode >> 3) % 3;
    const bool letterFirst = (mode & 0x20) != 0;
    const int degreesWidth = latitude ? 2 : 3;
    const uint64_t degrees = in.Take<uint16_t>() % (latitude ? 91 : 181);
    const uint64_t minutes = in.Take<uint8_t>() % 60;
    const uint64_t seconds = in.Take<uint8_t>() % 60;
    const std::string fraction = std::to_string(in.Take<uint32_t>() % 100000);
    const bool withFraction = (mode & 0x40) != 0;

    std::string compact = Digits(degrees, degreesWidth), apart = std::to_string(degrees);
    if (fields > 1) {
        compact += Digits(minutes, 2);
        apart += " " + std::to_string(minutes);
    }
    if (fields > 2) {
        compact += Digits(seconds, 2);
        apart += " " + std::to_string(seconds);
    }
    if (withFraction) {
        compact += "." + fraction;
        apart += "." + fraction;
    }
    compact = letterFirst ? letter + compact : compact + letter;
    apart += std::string(" ") + letter;

    double expected;
    const bool fits = CoordReadAngle(apart.data(), static_cast<uint32_t>(apart.size()), CoordAxisAny, &expected);
    double value;
    const int read = CoordReadCompact(compact.data(), static_cast<uint32_t>(compact.size()), &value);
    FUZZ_CHECK(read == fits && (!read || SameBits(value, expected)), "\"%s\": %d %.17g; \"%s\": %d %.17g",
               compact.c_str(), read, value, apart.c_str(), fits, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const uint8_t mode = in.Take<uint8_t>();
    if (mode & 1) {
        CheckBuilt(mode, in);
    } else {
        CheckText(in.TakeRest(), (mode >> 1) % 3);
    }
    return 0;
}
