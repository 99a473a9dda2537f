// The simulator's integer forms of a position and the flight-plan texts: reading, decoding and encoding them.
//
// The same convention as coord.h: a function returns 1, a value or a buffer
// pointer on success and 0 or null on failure, with the reason as the
// calling thread's last-error code; a successful call leaves the code alone.
// A text that is not of the expected form fails with
// COORD_ERROR_INVALID_DATA, a number or a position outside the form's range
// with COORD_ERROR_INVALID_PARAMETER.
#pragma once

#include <cstdint>

#include "coord.h"

// --- Reading integer texts --------------------------------------------------
//
// Every number is one of: decimal digits; "0x" or "0X" and hexadecimal
// digits; or hexadecimal digits ending in "h" or "H" whose first digit is a
// decimal digit, as assemblers write them ("0C1ADh", never "C1ADh").
// Hexadecimal digits may be upper or lower case; leading zeros are fine.
// Whitespace may stand before and after the text.

// A SIF48 or ANGL48 pair: the 32-bit word, then the 16-bit word, both in the
// same notation, separated by a comma, blanks, or both ("0004D2996h, 0C1ADh",
// "0x4D2996 0xC1AD", "5056918 49581"). A word out of range (high above
// 0xFFFFFFFF, low above 0xFFFF) fails with COORD_ERROR_INVALID_PARAMETER.
int CoordReadPair(const char* text, uint32_t* high, uint32_t* low);

// One 64-bit value: hexadecimal is the two's-complement bit pattern (up to
// 16 digits' worth), decimal may carry a sign and spans INT64_MIN..INT64_MAX.
int CoordReadInt64(const char* text, int64_t* value);

// One unsigned 32-bit value, hexadecimal or decimal, without a sign.
int CoordReadUInt32(const char* text, uint32_t* value);

// --- Decoding to signed degrees ---------------------------------------------
//
// Each writes the position to *out (0.0 after a failure) and refuses a
// position outside the form's range: latitudes beyond 90 degrees either
// way, longitudes beyond 180. A latitude form never yields a position the
// latitude encoders would refuse.

// The inverses of the pair texts, with the 16 bits the pair leaves out taken
// as zero: the quotient by the encoder's own scale, moved up a last bit or
// two where needed so that it encodes to the same pair again. It is exact to
// the pair's step: 1/65536 m (about 1.4e-10 degrees) for SIF48, 360/2^48
// (about 1.3e-12) degrees for ANGL48. A low word above 0xFFFF fails with
// COORD_ERROR_INVALID_PARAMETER.
int CoordDecodeSif48(uint32_t high, uint32_t low, double* out);
int CoordDecodeAngl48(uint32_t high, uint32_t low, double* out);

// The inverses of the 64-bit FSUIPC values, to within a double's rounding
// (a double is coarser than these values' units above a few degrees).
int CoordDecodeFsuipcLat(int64_t value, double* out);
int CoordDecodeFsuipcLon(int64_t value, double* out);

// The inverses of the 32-bit BGL values.
int CoordDecodeBglLat(uint32_t value, double* out);
int CoordDecodeBglLon(uint32_t value, double* out);

// --- Encoding signed degrees ------------------------------------------------
//
// Each refuses NaN and a value beyond its range (90 degrees for the
// latitudes, 180 for the longitudes) with COORD_ERROR_INVALID_PARAMETER.

// FSUIPC latitude: metres north in 32.32 fixed point, the SIF48 value whole
// (2^-32 m, about 2.1e-15 degrees, per unit). Longitude: the ANGL48 value
// whole, 2^64 to a turn (about 2.0e-17 degrees per unit); +180 wraps to
// INT64_MIN, the value of -180.
int CoordFsuipcLatValue(double x, int64_t* out);
int CoordFsuipcLonValue(double x, int64_t* out);

// BGL latitude: (90 - x) x 2^29 / 180, 0 at the north pole and 2^29 at the
// south pole (about 3.4e-7 degrees, 3.7 cm, per unit). Longitude:
// (x + 180) x 3 x 2^28 / 360, 0 at -180 and 3 x 2^28 at +180 (about 4.5e-7
// degrees, 5 cm at the equator, per unit). Both rounded to nearest.
int CoordBglLatValue(double x, uint32_t* out);
int CoordBglLonValue(double x, uint32_t* out);

// --- Texts ------------------------------------------------------------------

// "0x" and the value in upper-case hexadecimal, zero-filled to at least
// digits digits (1 to 16).
char* CoordFormatHex(uint64_t value, int32_t digits, char* buffer, uint32_t length);

// The value in decimal, with a "-" when negative.
char* CoordFormatInt64(int64_t value, char* buffer, uint32_t length);

// The texts flight plans take: "N47* 25.90'" (decimal minutes) and
// "N47° 25' 54.00\"" (seconds, with the UTF-8 degree sign), both to 2
// decimals, rounded once in the last field and carried as the angle
// formatters do. style is Latitude (N or S, degrees in 2 digits, at most 90)
// or Longitude (E or W, degrees in 3 digits, at most 180); zero is N or E.
constexpr uint32_t kCoordPlanTextSize = 20;
char* CoordFormatPlanDm(double x, int32_t style, char* buffer, uint32_t length);
char* CoordFormatPlanDms(double x, int32_t style, char* buffer, uint32_t length);

// An altitude in feet as flight plans write it: its sign, six whole digits
// and two decimals ("+000433.00"), rounded once. Refuses NaN and a value that
// does not round below a million feet.
constexpr uint32_t kCoordAltitudeTextSize = 11;
char* CoordFormatAltitude(double feet, char* buffer, uint32_t length);

// A whole position as flight plans hold it: the two plan texts of its
// halves and its altitude, "N47* 25.90', W122* 18.50', +000433.00" in the
// older plans (CoordPlanMinutes) and "N47° 25' 54.00\",W122° 18' 30.00\",
// +000433.00" without blanks in the newer ones (CoordPlanSeconds).
enum CoordPlanKind : int32_t { CoordPlanMinutes = 0, CoordPlanSeconds = 1 };
constexpr uint32_t kCoordPlanPositionSize = 64;
char* CoordFormatPlanPosition(double latitude, double longitude, double feet, int32_t kind, char* buffer,
                              uint32_t length);
