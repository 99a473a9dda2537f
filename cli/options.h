// The command line of tavik.
#pragma once

#include <string>
#include <vector>

#include "forms.h"
#include "output.h"

struct Options {
    int digits = 4;
    unsigned threads = 0;  // 0: one per processor
    OutputFormat format = OutputFormat::Human;
    bool help = false;
    bool version = false;
    bool lenient = false;         // read angles as the converter window does
    bool pairs = false;           // each input is a whole position
    bool longitudeFirst = false;  // positions written x,y
    FormOptions forms;
    // --csv: the fields to convert (from 1; secondField is a position's
    // longitude), the delimiter, whether the first record is a header.
    unsigned field = 0;
    unsigned secondField = 0;
    char delimiter = ',';
    bool header = false;
    std::vector<const char*> coordinates;  // none: read standard input
};

// Reads args[0..count), the arguments after the program name. Options start
// with "--" and may stand anywhere before a "--" that ends them; every other
// argument is a coordinate, so "-45.5" needs no quoting. Returns false with
// a one-line message in *error on a usage error.
bool ParseOptions(int count, const char* const* args, Options* options, std::string* error);

// The options as the table that ParseOptions reads: name and the name of
// its value (null for a flag), for the help text's test.
struct OptionName {
    const char* name;
    const char* value;
};
std::vector<OptionName> OptionNames();

extern const char kUsageLine[];
extern const char kHelpText[];
