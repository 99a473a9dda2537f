// Helpers shared by the engine's source files; not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>

namespace coord {

// Reads the decimal number at the start of [begin, end) as "%lf" does, minus
// exponents, hexadecimal and inf/nan: optional sign, digits, optional point
// and fraction. The rest of the span is ignored. False when no number starts
// there.
bool ReadDecimal(const char* begin, const char* end, double* value);

}  // namespace coord
