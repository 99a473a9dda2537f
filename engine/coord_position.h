// Strict reading of one angle and of whole positions, with the compact forms of aviation documents.
//
// The same convention as coord.h: a function returns 1 on success and 0 on
// failure, with the reason as the calling thread's last-error code; a
// successful call leaves the code alone. Texts come with their length and
// need no terminator. Nothing is allocated.
#pragma once

#include <cstdint>

#include "coord.h"

// Why a strict reading refused a text: application-defined codes (bit 29
// set, the range Win32 leaves to applications). Besides these,
// COORD_ERROR_INVALID_DATA means a field that is not a number (or no field
// at all) and COORD_ERROR_INVALID_PARAMETER an angle beyond 180 degrees.
enum CoordStrictErrorCode : uint32_t {
    COORD_ERROR_TEXT_AFTER_NUMBER = 0x20000001,  // "45,5", "12X", "1.5E2"
    COORD_ERROR_FOURTH_FIELD,                    // "45 30 15 99"
    COORD_ERROR_SECOND_HEMISPHERE,               // "N45 S"
    COORD_ERROR_HEMISPHERE_AND_MINUS,            // "-12 N"
    COORD_ERROR_FRACTIONAL_DEGREES,              // "45.5 30": minutes after fractional degrees
    COORD_ERROR_FRACTIONAL_MINUTES,              // "45 30.5 15": seconds after fractional minutes
    COORD_ERROR_SIXTY,                           // minutes or seconds of 60 or more
    COORD_ERROR_BEYOND_LATITUDE,                 // a latitude beyond 90 degrees
    COORD_ERROR_LONGITUDE_LETTER,                // E or W where a latitude is read
    COORD_ERROR_LATITUDE_LETTER,                 // N or S where a longitude is read
    COORD_ERROR_COMPACT_DIGITS,                  // compact digits that fit neither layout of the letter's axis
    COORD_ERROR_NOT_A_POSITION,                  // one value, or more than three
    COORD_ERROR_UNCLEAR_SPLIT,                   // the latitude's end cannot be told
    COORD_ERROR_ALTITUDE,                        // a third value that is no altitude below a million feet
};

// What an angle must be: any, a latitude (at most 90 degrees, N or S or no
// letter) or a longitude (E or W or no letter).
enum CoordAxis : int32_t { CoordAxisAny = 0, CoordAxisLatitude = 1, CoordAxisLongitude = 2 };

// The length of the UTF-8 mark at text (2 or 3 of its length bytes), which
// the strict readers take as a separator like its ASCII mark: "°" and "º"
// for "*", "′" and "’" for "'", "″" and "”" for the double quotation mark.
// 0 for any other text. mark, when not null, receives the ASCII mark.
uint32_t CoordUtf8Mark(const char* text, uint32_t length, char* mark);

// Reads one angle strictly: decimal degrees, degrees and minutes, or
// degrees, minutes and seconds, separated by blanks or : * ' " (and 0xB0 and
// the UTF-8 marks), with one hemisphere letter before, between or after the
// fields or a leading sign, never both. Every field is an unsigned decimal number and
// nothing else; only the last field may have a fraction; minutes and
// seconds stay below 60; an N or S letter, like axis, makes it a latitude.
// One field of four digits or more with a letter is read in the compact
// layouts (CoordReadCompact). Values combine exactly as CoordParse combines
// them. *out is 0.0 after a failure.
int CoordReadAngle(const char* text, uint32_t length, int32_t axis, double* out);

// Reads the compact form of aeronautical publications and flight plans:
// digits without separators and one hemisphere letter before or after them,
// latitudes DD, DDMM or DDMMSS, longitudes DDD, DDDMM or DDDMMSS, the last
// field with an optional decimal fraction ("472817.46N", "W12218").
int CoordReadCompact(const char* text, uint32_t length, double* out);

// Where the values of a position lie in its text, in the order written:
// two angles and an optional third value, the altitude.
struct CoordPositionParts {
    uint32_t begin[3];
    uint32_t end[3];
    uint32_t count;
};

// Splits a position at its commas, semicolons or tabs (whichever comes
// first), or else at blanks where the split is certain: each half has a
// hemisphere letter of its own at its start or end, or each half is a single
// number; a compact pair needs no blank ("4728N12218W"). Fails with
// COORD_ERROR_UNCLEAR_SPLIT where the split cannot be told, and with
// COORD_ERROR_NOT_A_POSITION for one value or more than three.
int CoordSplitPosition(const char* text, uint32_t length, CoordPositionParts* parts);

// How CoordReadPosition reads.
enum CoordPositionFlags : uint32_t {
    CoordLongitudeFirst = 1,  // x,y order; the altitude is in metres
    CoordLenient = 2,         // each half read as CoordParseInput reads it
};

enum CoordPositionPart : int32_t {
    CoordPartWhole = 0, CoordPartLatitude = 1, CoordPartLongitude = 2, CoordPartAltitude = 3
};

struct CoordPosition {
    double latitude;
    double longitude;
    double altitudeFeet;  // 0 without an altitude
    int32_t hasAltitude;
    int32_t failedPart;   // a CoordPositionPart: where a failure lies
};

// Splits text and reads its halves (latitude first unless flags say
// otherwise) and its altitude, a signed decimal number in feet, or in metres
// (converted at 0.3048 m a foot) with CoordLongitudeFirst.
int CoordReadPosition(const char* text, uint32_t length, uint32_t flags, CoordPosition* out);

// Reads the two halves of a position given apart, as the columns of a table
// hold them, each as CoordReadPosition reads it; the altitude stays 0.
int CoordReadHalves(const char* latitude, uint32_t latitudeLength, const char* longitude, uint32_t longitudeLength,
                    uint32_t flags, CoordPosition* out);
