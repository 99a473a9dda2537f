// The engine's texts written straight into a caller's stream of text, such as an output buffer.
//
// Each function writes the same text as the CoordFormat function of the same
// name, at out, which has room for kCoordMaxText bytes, without a
// terminator, and returns the end of the text. The bytes after the end,
// within that room, may have been written too (digits are stored a word at
// a time): they are no text, and what the caller writes next replaces them.
// On failure it returns null with the reason as the calling thread's
// last-error code, as the CoordFormat function does; what it may have
// written at out is then no text. The CoordFormat functions are these
// writers and a copy into their buffer, so the two never differ.
#pragma once

#include <cstdint>

#include "coord.h"
#include "coord_forms.h"

// Every text the engine writes fits: at most 17 decimals, whole degrees
// below 2^31, an altitude below a million feet.
constexpr uint32_t kCoordMaxText = 64;

char* CoordWriteDms(double x, int32_t style, char* out);
char* CoordWriteDm(double x, int32_t style, char* out);
char* CoordWriteDeg(double x, int32_t style, char* out);

// The three notations of x side by side, each after the byte lead, for a
// record that shows them all: with a tab,
// "\t+045* 30' 15.5000\"\t+045* 30.2583'\t+045.5043*". Each is the text of
// its writer above, and their first steps are taken once. Room for three
// texts and their leads; a notation that cannot show x keeps its lead
// alone, with the reason as the last-error code. Returns the end.
char* CoordWriteNotations(double x, int32_t style, char lead, char* out);

char* CoordWriteSif48(double x, char* out);
char* CoordWriteAngl48(double x, char* out);

char* CoordWriteHex(uint64_t value, int32_t digits, char* out);
char* CoordWriteInt64(int64_t value, char* out);

char* CoordWritePlanDm(double x, int32_t style, char* out);
char* CoordWritePlanDms(double x, int32_t style, char* out);
char* CoordWriteAltitude(double feet, char* out);
char* CoordWritePlanPosition(double latitude, double longitude, double feet, int32_t kind, char* out);
