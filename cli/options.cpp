// The command line of tavik.
#include "options.h"

#include <cstring>

const char kUsageLine[] = "Usage: tavik [--digits N] [--tsv | --json] [COORD ...]\n";

const char kHelpText[] =
    "Converts latitudes and longitudes into degrees, minutes and seconds; degrees\n"
    "and decimal minutes; decimal degrees; and Flight Simulator's SIF48 and ANGL48.\n"
    "Each COORD is one coordinate; without any, standard input is read, one per line.\n"
    "\n"
    "  --digits N  decimals of the last field, 0 to 10 (default 4)\n"
    "  --tsv       one tab-separated row per input: input, d/m/s, d/m, degrees,\n"
    "              SIF48, ANGL48 (control characters of the input become blanks)\n"
    "  --json      one JSON object per input: input, dms, dm, deg, sif48, angl48\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Coordinates: decimal degrees, degrees and minutes, or degrees, minutes and\n"
    "seconds, separated by blanks or : * ' \" (or the UTF-8 degree, minute and\n"
    "second marks and curly quotes), with a leading minus or N, S, E, W:\n"
    "  tavik \"N 45 30 15.5\" 45:30:15.5W -122.4194\n"
    "  tavik --tsv < coordinates.txt > converted.tsv\n"
    "\n"
    "An input that fails (empty, not a number, out of range, too long) keeps its\n"
    "place with empty texts (an \"error\" field in JSON) and is reported on stderr.\n"
    "Exit status: 0 all converted, 1 an input failed, 2 usage error.\n";

namespace {

// "0" to "10" only; leading zeros are fine.
bool ReadDigits(const char* text, int* digits) {
    if (*text == '\0') return false;
    int value = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
        value = value * 10 + (*text - '0');
        if (value > 10) return false;
    }
    *digits = value;
    return true;
}

}  // namespace

bool ParseOptions(int count, const char* const* args, Options* options, std::string* error) {
    bool tsv = false, json = false, optionsEnded = false;
    for (int i = 0; i < count; ++i) {
        const char* arg = args[i];
        if (optionsEnded || std::strncmp(arg, "--", 2) != 0) {
            options->coordinates.push_back(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(arg, "--digits") == 0) {
            if (i + 1 == count) {
                *error = "--digits needs a value";
                return false;
            }
            if (!ReadDigits(args[++i], &options->digits)) {
                *error = "--digits takes 0 to 10, not \"" + std::string(args[i]) + "\"";
                return false;
            }
        } else if (std::strcmp(arg, "--tsv") == 0) {
            tsv = true;
        } else if (std::strcmp(arg, "--json") == 0) {
            json = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            options->help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options->version = true;
        } else {
            *error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    if (tsv && json) {
        *error = "--tsv and --json exclude each other";
        return false;
    }
    options->format = tsv ? OutputFormat::Tsv : json ? OutputFormat::Json : OutputFormat::Human;
    return true;
}
