// The fixed mix of coordinate texts every benchmark works through.
#include "inputs.h"

#include <string>

// Holds the benchmark texts: single coordinates as an array, and the same joined into lines, along
// with fixed position lines and CSV records.
const char* const kInputs[] = {
    "N 47 36 22.123",   "W 122 19 55.7",    "S33 51 35.9",       "E151 12 40",
    "45:30:15.5N",      "073:58:26.25W",    "33* 51' 35.9\" S",  "151* 12' 33.4\" E",
    "51°28′38″N",       "0°00′05.31″W",     "-33 52 4",          "-70 40 8.512",
    "47.6062",          "-122.3321",        "N45 30.2583",       "W073 58.4375",
};
// Computed here because the header declares the array without a size, so other files cannot apply
// sizeof to it.
const std::size_t kInputCount = sizeof kInputs / sizeof kInputs[0];

const char* InputLines() {
    // Built once and kept until the process ends, so the returned pointer stays valid.
    static const std::string lines = [] {
        std::string text;
        for (std::size_t i = 0; i < kInputCount; ++i) text.append(kInputs[i]).push_back('\n');
        return text;
    }();
    return lines.c_str();
}

const char* PositionLines() {
    // A hex escape runs on through following hex digits: N or W may follow \xB3 directly, but an E
    // would be swallowed.
    return "47.6062, -122.3321\n"
           "N47 36 22 W122 19 55\n"
           "472817.46N1221834.51W\n"
           "N47\xC2\xB0 25' 54.00\",W122\xC2\xB0 18' 30.00\",+000433.00\n"
           "-33.8568;151.2153\n"
           "51\xC2\xB0 28\xE2\x80\xB2 38\xE2\x80\xB3N 0\xC2\xB0 00\xE2\x80\xB2 05.31\xE2\x80\xB3W\n"
           "4728N12218W\n"
           "S33 51 35.9 E151 12 40\n";
}

const char* CsvRecords() {
    return "\"Tower, north\",47.6062,-122.3321\r\n"
           "Hangar 2,N47 36 22,W122 19 55\r\n"
           "\"Fuel \"\"B\"\"\",-33.8568,151.2153\r\n"
           "Windsock,51 28 38 N,0 0 5.31 W\r\n";
}
