// Public interface of the coordinate engine: parse coordinate text, format
// angles, compute the simulator encodings and run a whole conversion pass.
//
// Win32-style convention: each function returns a value, a pointer or a
// success flag; on failure it returns 0 or null and records the reason as
// the calling thread's last-error code (CoordGetLastError). A successful call
// leaves the code unchanged.
#pragma once

#include <cstdint>

// Last-error codes, the platform's numbers.
enum CoordErrorCode : uint32_t {
    COORD_ERROR_NOT_ENOUGH_MEMORY = 8,
    COORD_ERROR_INVALID_DATA = 13,
    COORD_ERROR_INVALID_PARAMETER = 87,
    COORD_ERROR_INSUFFICIENT_BUFFER = 122,
};

// The calling thread's last-error code; on Windows the real GetLastError.
uint32_t CoordGetLastError();
void CoordSetLastError(uint32_t code);

// --- Parser -----------------------------------------------------------------

// Rewrites text into upper-case fields separated by single blanks and decides
// the sign. Returns +1 or -1, or 0 on failure.
int32_t CoordNormalizeText(const char* text, char* dest, uint32_t destLength);

// Reads up to three fields (degrees, minutes, seconds) into signed degrees.
// *out is 0.0 after any failure (except a null out). Returns 1 or 0.
int CoordParse(const char* text, double maxDegrees, double* out);

// CoordParse with a degrees limit of 180.
int CoordParseInput(const char* text, double* out);

// --- Formatters -------------------------------------------------------------

enum CoordPrefixStyle : int32_t { Latitude = 0, Longitude = 1, Signed = 2 };

enum CoordFormatKind : int32_t {
    CoordKindDms = 1,
    CoordKindDm = 2,
    CoordKindDeg = 3,
};

// Sets the process-wide fractional digits; returns the previous value.
int32_t CoordSetDigits(int32_t digits);

// Each writes into buffer (at least 16 bytes) or, when buffer is null, into
// the engine's fallback buffer. Returns the text or null on failure.
char* CoordFormatDms(double x, int32_t style, char* buffer, uint32_t length);
char* CoordFormatDm(double x, int32_t style, char* buffer, uint32_t length);
char* CoordFormatDeg(double x, int32_t style, char* buffer, uint32_t length);

// Kind 1, 2 or 3 with the Signed style; any other kind returns null and
// leaves the last-error code alone.
char* CoordFormat(double x, int32_t kind, char* buffer, uint32_t length);

// --- Simulator encodings ----------------------------------------------------

// The 64-bit fixed-point values behind the two encodings. A value that does
// not fit 64 bits (NaN included) gives INT64_MIN.
int64_t CoordSif48Value(double x);
int64_t CoordAngl48Value(double x);

// "0%08Xh, 0%04Xh" of bits 63..32 and 31..16 of the value: 18 characters.
// buffer must hold at least 19 bytes.
constexpr uint32_t kCoordPairTextSize = 19;
char* CoordFormatSif48(double x, char* buffer, uint32_t length);
char* CoordFormatAngl48(double x, char* buffer, uint32_t length);

// --- Conversion pass --------------------------------------------------------

constexpr uint32_t kCoordTextSize = 128;

struct ConversionResult {
    int32_t digits;
    char dmsText[kCoordTextSize];
    char dmText[kCoordTextSize];
    char degText[kCoordTextSize];
    char sif48Text[kCoordTextSize];
    char angl48Text[kCoordTextSize];
};

// Reads digitsText as "%d" (an unreadable or overflowing text keeps
// currentDigits), sets the digits, parses inputText (a failure gives 0.0)
// and writes the five texts. Never fails.
ConversionResult CoordConvert(const char* inputText, const char* digitsText,
                              int32_t currentDigits);

// --- Integer reading --------------------------------------------------------

// Reads one integer the way "%d" does: leading whitespace, an optional sign,
// decimal digits; reading stops at the first other character.
enum class CoordIntRead { None, Read, Overflow };
CoordIntRead CoordReadInt(const char* text, int32_t* value);
