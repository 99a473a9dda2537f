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
    FormOptions forms;
    std::vector<const char*> coordinates;  // none: read standard input
};

// Reads args[0..count), the arguments after the program name. Options start
// with "--" and may stand anywhere before a "--" that ends them; every other
// argument is a coordinate, so "-45.5" needs no quoting. Returns false with
// a one-line message in *error on a usage error.
bool ParseOptions(int count, const char* const* args, Options* options, std::string* error);

extern const char kUsageLine[];
extern const char kHelpText[];
