// The fixed mix of coordinate texts every benchmark works through.
#include "inputs.h"

#include <string>

const char* const kInputs[] = {
    "N 47 36 22.123",   "W 122 19 55.7",    "S33 51 35.9",       "E151 12 40",
    "45:30:15.5N",      "073:58:26.25W",    "33* 51' 35.9\" S",  "151* 12' 33.4\" E",
    "51°28′38″N",       "0°00′05.31″W",     "-33 52 4",          "-70 40 8.512",
    "47.6062",          "-122.3321",        "N45 30.2583",       "W073 58.4375",
};
const std::size_t kInputCount = sizeof kInputs / sizeof kInputs[0];

const char* InputLines() {
    static const std::string lines = [] {
        std::string text;
        for (std::size_t i = 0; i < kInputCount; ++i) text.append(kInputs[i]).push_back('\n');
        return text;
    }();
    return lines.c_str();
}
