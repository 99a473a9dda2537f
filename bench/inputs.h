// The fixed mix of coordinate texts every benchmark works through.
#pragma once

#include <cstddef>

// Latitudes and longitudes in the notations people type: hemisphere letters
// before or after, blanks, colons, ASCII and UTF-8 marks, minus signs and
// decimal degrees and minutes. All of them convert.
extern const char* const kInputs[];
extern const std::size_t kInputCount;

// The inputs joined by line feeds, as a file of them would read.
const char* InputLines();

// Positions as people have them, one a line: web map copies, typed DMS with
// letters, compact pairs of aeronautical publications, flight-plan texts.
const char* PositionLines();

// A CSV file of object placements: a name, a latitude and a longitude field,
// quoted where a field needs it, CRLF line ends.
const char* CsvRecords();
