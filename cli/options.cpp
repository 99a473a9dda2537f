// The command line of tavik.
#include "options.h"

#include <cstring>

#include "parallel_batch.h"

const char kUsageLine[] =
    "Usage: tavik [--digits N] [--tsv | --json] [--from FORM] [--fsuipc] [--bgl]\n"
    "             [--plan [--lat | --lon]] [--threads N] [COORD ...]\n";

const char kHelpText[] =
    "Converts latitudes and longitudes into degrees, minutes and seconds; degrees\n"
    "and decimal minutes; decimal degrees; and Flight Simulator's SIF48 and ANGL48.\n"
    "Each COORD is one coordinate; without any, standard input is read, one per line.\n"
    "\n"
    "  --digits N  decimals of the last field, 0 to 10 (default 4)\n"
    "  --tsv       one tab-separated row per input: input, d/m/s, d/m, degrees,\n"
    "              SIF48, ANGL48 (control characters of the input become blanks),\n"
    "              then the columns of --fsuipc, --bgl and --plan, in that order\n"
    "  --json      one JSON object per input: input, dms, dm, deg, sif48, angl48,\n"
    "              then the fields of --fsuipc, --bgl and --plan, in that order\n"
    "  --threads N convert standard input on N threads, 1 to 8 (default: one per\n"
    "              processor); the output is the same for any N\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Simulator forms:\n"
    "  --from FORM  read each input as a simulator value; its position shows as\n"
    "               if converted from its degrees. FORM is one of\n"
    "                 sif48, angl48  a word pair, the 32-bit word then the 16-bit\n"
    "                     word: as printed (\"0004D2996h, 0C1ADh\"), both 0x hex\n"
    "                     (\"0x4D2996 0xC1AD\") or both decimal (\"5056918 49581\"),\n"
    "                     with a comma and/or blanks between them\n"
    "                 fsuipc-lat, fsuipc-lon  one 64-bit value: 0x... or ...h (the\n"
    "                     two's-complement bits) or signed decimal\n"
    "                 bgl-lat, bgl-lon  one 32-bit value: 0x..., ...h or decimal\n"
    "               A pair leaves out the low 16 bits of its value: they are taken\n"
    "               as zero, so the position is exact to the pair's step (1/65536 m\n"
    "               or 1.4e-10 degrees for SIF48, 360/2^48 or 1.3e-12 degrees for\n"
    "               ANGL48) and prints the same pair again. A latitude beyond 90\n"
    "               degrees or a longitude beyond 180 is an error.\n"
    "  --fsuipc     add the 64-bit values of add-on interfaces, hex and decimal:\n"
    "               latitude  = degrees x 10001750 x 2^32 / 90: metres north in\n"
    "                           32.32 fixed point, steps of 2^-32 m\n"
    "               longitude = degrees x 2^64 / 360, wrapping at 180: steps of\n"
    "                           2.0e-17 degrees\n"
    "  --bgl        add the 32-bit values of newer scenery files, hex and decimal,\n"
    "               rounded to nearest:\n"
    "               latitude  = (90 - degrees) x 2^29 / 180: steps of 3.4e-7\n"
    "                           degrees (3.7 cm)\n"
    "               longitude = (degrees + 180) x 3 x 2^28 / 360: steps of 4.5e-7\n"
    "                           degrees (5 cm at the equator)\n"
    "               The latitude forms show \"none\" (an empty column, a null field)\n"
    "               for a value beyond 90 degrees.\n"
    "  --plan       add the texts flight plans take, to 2 decimals: N47* 25.90'\n"
    "               and N47\xC2\xB0 25' 54.00\" (the degree sign in UTF-8); latitude\n"
    "               degrees have 2 digits, longitude degrees 3 (W122* 18.50')\n"
    "  --lat, --lon  the inputs are latitudes (N/S) or longitudes (E/W); --plan\n"
    "               needs one unless --from reads a latitude or longitude form;\n"
    "               with --lat an input beyond 90 degrees fails\n"
    "\n"
    "Coordinates: decimal degrees, degrees and minutes, or degrees, minutes and\n"
    "seconds, separated by blanks or : * ' \" (or the UTF-8 degree, minute and\n"
    "second marks and curly quotes), with a leading minus or N, S, E, W:\n"
    "  tavik \"N 45 30 15.5\" 45:30:15.5W -122.4194\n"
    "  tavik --tsv < coordinates.txt > converted.tsv\n"
    "  tavik --from sif48 \"0004D2996h, 0C1ADh\"\n"
    "  tavik --plan --lon --bgl -122.30833\n"
    "\n"
    "An input that fails (empty, not a number, out of range, too long) keeps its\n"
    "place with empty texts (an \"error\" field in JSON) and is reported on stderr.\n"
    "Exit status: 0 all converted, 1 an input failed, 2 usage error.\n";

namespace {

// A decimal number from lowest to highest only; leading zeros are fine.
bool ReadNumber(const char* text, unsigned lowest, unsigned highest, unsigned* number) {
    if (*text == '\0') return false;
    unsigned value = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
        value = value * 10 + static_cast<unsigned>(*text - '0');
        if (value > highest) return false;
    }
    if (value < lowest) return false;
    *number = value;
    return true;
}

// The value of the option at args[*i], which *i moves past.
bool ReadNumberOption(int count, const char* const* args, int* i, unsigned lowest, unsigned highest,
                      unsigned* number, std::string* error) {
    const std::string name = args[*i];
    if (*i + 1 == count) {
        *error = name + " needs a value";
        return false;
    }
    const char* text = args[++*i];
    if (!ReadNumber(text, lowest, highest, number)) {
        *error = name + " takes " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not \"" +
                 text + "\"";
        return false;
    }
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
            unsigned digits = 0;
            if (!ReadNumberOption(count, args, &i, 0, 10, &digits, error)) return false;
            options->digits = static_cast<int>(digits);
        } else if (std::strcmp(arg, "--threads") == 0) {
            if (!ReadNumberOption(count, args, &i, 1, kMaxThreads, &options->threads, error)) return false;
        } else if (std::strcmp(arg, "--tsv") == 0) {
            tsv = true;
        } else if (std::strcmp(arg, "--json") == 0) {
            json = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            options->help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options->version = true;
        } else if (int used = ReadFormOption(count, args, i, &options->forms, error)) {
            if (used < 0) return false;
            i += used - 1;
        } else {
            *error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    if (tsv && json) {
        *error = "--tsv and --json exclude each other";
        return false;
    }
    if (!SettleFormOptions(&options->forms, error)) return false;
    options->format = tsv ? OutputFormat::Tsv : json ? OutputFormat::Json : OutputFormat::Human;
    return true;
}
