// The command line of tavik.
#include "options.h"

#include <cstring>

#include "convert.h"
#include "parallel_batch.h"

// Turns the argument list into a checked Options and holds the usage and help texts. ParseOptions
// walks the arguments once, looks each option up in kOptions and lets that entry's function check
// and store its value; the other arguments are collected as coordinates. Rules that span several
// options wait for Settle, which runs after the last argument, so the order of options on the
// command line does not matter to them. --tsv and --json travel as separate flags until then and
// reach format only when the other checks have passed. The first problem ends the work with false
// and a message.
const char kUsageLine[] =
    "Usage: tavik [--digits N] [--tsv | --json | --csv --field N[,M] [--delimiter C]\n"
    "             [--header]] [--pairs [--lon-first]] [--lenient] [--from FORM]\n"
    "             [--fsuipc] [--bgl] [--plan] [--lat | --lon] [--threads N] [COORD ...]\n";

// Printed right after kUsageLine for --help, so it does not repeat the synopsis. In the --plan
// example the degree sign is written as two hex escapes; the blank after the second one matters,
// because a hex escape takes in every hex digit that follows it.
const char kHelpText[] =
    "Converts latitudes and longitudes into degrees, minutes and seconds; degrees\n"
    "and decimal minutes; decimal degrees; and Flight Simulator's SIF48 and ANGL48.\n"
    "Each COORD is one angle (or with --pairs one position); without any, standard\n"
    "input is read, one per line.\n"
    "\n"
    "  --digits N   decimals of the last field, 0 to 10 (default 4)\n"
    "  --tsv        one tab-separated row per input: input, d/m/s, d/m, degrees,\n"
    "               SIF48, ANGL48 (control characters of the input become blanks),\n"
    "               then the columns of --fsuipc, --bgl and --plan, in that order\n"
    "  --json       one JSON object per input: input, dms, dm, deg, sif48, angl48,\n"
    "               then the fields of --fsuipc, --bgl and --plan, in that order\n"
    "  --lenient    read each angle exactly as the converter window does: text\n"
    "               after a field's number, a fourth field and all but the last\n"
    "               hemisphere letter are ignored, minutes and seconds may be 60,\n"
    "               and there are no compact forms\n"
    "  --lat, --lon the inputs are latitudes (N/S, at most 90 degrees) or\n"
    "               longitudes (E/W); --plan needs one for single angles\n"
    "  --threads N  convert standard input on N threads, 1 to 8 (default: one per\n"
    "               processor); the output is the same for any N\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Strict reading (the default): an angle is an error when a field has text\n"
    "after its number (45,5  12X  1.5E2) or there is a fourth field; when it has\n"
    "more than one hemisphere letter (N45 S) or a letter and a minus (-12 N);\n"
    "when minutes follow fractional degrees (45.5 30) or seconds fractional\n"
    "minutes; when minutes or seconds are 60 or more; and when a latitude (an N or\n"
    "S letter, the first half of a position, or --lat) is beyond 90 degrees.\n"
    "Compact forms of aeronautical publications and flight plans: digits with a\n"
    "hemisphere letter before or after them, latitudes DD, DDMM or DDMMSS,\n"
    "longitudes DDD, DDDMM or DDDMMSS, the last field with an optional fraction:\n"
    "  47N  4728N  472817.46N  N4728.5  1221834.51W  W12218\n"
    "\n"
    "Positions:\n"
    "  --pairs      each input is a position: latitude, then longitude, apart by a\n"
    "               comma, a semicolon or a tab, or by blanks where each half has\n"
    "               its own hemisphere letter or each is a single number; a\n"
    "               compact pair needs no blank (4728N12218W). A third value is the\n"
    "               altitude in feet, used by --plan. Columns: input, lat_dms,\n"
    "               lat_dm, lat_deg, lon_dms, lon_dm, lon_deg, sif48 (latitude),\n"
    "               angl48 (longitude), the forms of each half, then with --plan\n"
    "               plan_fs9 and plan_fsx, the position as flight plans hold it\n"
    "  --lon-first  positions are written longitude first (KML, GeoJSON, WKT); the\n"
    "               altitude is then in metres\n"
    "\n"
    "CSV files (RFC 4180) on standard input:\n"
    "  --csv        write every record back unchanged, with the converted columns\n"
    "               appended after its last field (quoted where needed)\n"
    "  --field N    the field that holds an angle (or with --pairs a position);\n"
    "  --field N,M  the latitude and the longitude fields of a position\n"
    "  --delimiter C  the field delimiter, one byte, or \"tab\" (default ,)\n"
    "  --header     the first record is a header: it gets the columns' names\n"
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
    "\n"
    "Angles: decimal degrees, degrees and minutes, or degrees, minutes and seconds,\n"
    "separated by blanks or : * ' \" (or the UTF-8 degree, minute and second marks\n"
    "and curly quotes), with a leading minus or N, S, E, W:\n"
    "  tavik \"N 45 30 15.5\" 45:30:15.5W -122.4194 472817.46N\n"
    "  tavik --tsv < coordinates.txt > converted.tsv\n"
    "  tavik --pairs \"47.6062, -122.3321\" \"N47 36 22 W122 19 55\" 4728N12218W\n"
    "  tavik --pairs --plan \"N47 25 54, W122 18 30, 433\"\n"
    "  tavik --csv --header --field 2,3 < objects.csv > converted.csv\n"
    "  tavik --from sif48 \"0004D2996h, 0C1ADh\"\n"
    "  tavik --plan --lon --bgl -122.30833\n"
    "\n"
    "An input that fails (empty, not a number, out of range, too long, not strict)\n"
    "keeps its place with empty texts (an \"error\" field in JSON, empty appended\n"
    "fields in CSV) and is reported on stderr with its line (and field).\n"
    "Exit status: 0 all converted, 1 an input failed, 2 usage error.\n";

namespace {

// A decimal number from lowest to highest only; leading zeros are fine.
bool ReadNumber(const char* text, unsigned lowest, unsigned highest, unsigned* number) {
    // Without this test an empty text would pass as 0, which --digits accepts.
    if (*text == '\0') return false;
    unsigned value = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return false;
        // value is at most highest before this step, so it cannot exceed highest * 10 + 9 here.
        // With kMaxField that is 10000009, well within 32 bits.
        value = value * 10 + static_cast<unsigned>(*text - '0');
        // Testing after each digit, not at the end, is what keeps a long run of digits from
        // wrapping round to a small number. For a highest of 10, "12" is refused at its second
        // digit.
        if (value > highest) return false;
    }
    // The lower bound has to wait for the last digit, since "10" starts with a 1 that may still be
    // too low. *number is written only on success.
    if (value < lowest) return false;
    *number = value;
    return true;
}

// Far beyond any table, and small enough that N,M never overflows.
constexpr unsigned kMaxField = 1000000;

// --lat and --lon, each once or the same twice; both is a conflict that
// Settle reports.
bool SetAxis(Axis axis, Options* options) {
    Axis& current = options->forms.axis;
    // --lat twice stays Latitude, while --lat then --lon gives Conflict. Conflict equals neither
    // axis passed in, so further --lat or --lon options cannot clear it.
    current = current == Axis::None || current == axis ? axis : Axis::Conflict;
    // Even a conflict returns true, because the message ParseOptions builds for a refused value
    // needs texts that a flag does not have.
    return true;
}

// The two fields of --field N,M, or one.
bool ReadFields(const char* text, Options* options) {
    // The first comma splits the text: "2,3" gives "2" and "3". "2,3,4" leaves "3,4" for the
    // second number and is refused at its comma, and "2," leaves an empty text, refused as well.
    const char* comma = std::strchr(text, ',');
    std::string first = comma ? std::string(text, comma) : std::string(text);
    // Clears what an earlier --field may have left, so that --field 2,3 followed by --field 5
    // means field 5 alone. 0 is free to mean no second field because fields count from 1.
    options->secondField = 0;
    if (!ReadNumber(first.c_str(), 1, kMaxField, &options->field)) return false;
    return comma == nullptr || ReadNumber(comma + 1, 1, kMaxField, &options->secondField);
}

// Takes the word "tab" or exactly one byte, so an empty text and a character of several UTF-8
// bytes are both refused. A quote, CR or LF cannot be a delimiter because each already has a
// meaning in the structure of a CSV record.
bool ReadDelimiter(const char* text, char* delimiter) {
    if (std::strcmp(text, "tab") == 0) {
        *delimiter = '\t';
        return true;
    }
    if (std::strlen(text) != 1 || *text == '"' || *text == '\r' || *text == '\n') return false;
    *delimiter = *text;
    return true;
}

// What the options say on their own; false for a value they refuse.
using Apply = bool (*)(const char* value, Options* options, bool* tsv, bool* json);

// One row of the option table. A value that is not null makes ParseOptions take the following
// argument too, and such a row must also have accepted, which goes into the message when apply
// refuses. Rows of flags leave both null, so their apply must return true.
struct OptionSpec {
    const char* name;
    const char* value;     // its name in the help and the messages; null for a flag
    const char* accepted;  // what the value may be, for the message
    Apply apply;
};

// A new option needs only a row here to be recognised and listed by OptionNames. The lambdas
// capture nothing, which lets them convert to the plain function pointer Apply. In the one-line
// flags the assignment itself yields the true that is returned. Where an option with a value is
// repeated, the last one wins.
const OptionSpec kOptions[] = {
    {"--digits", "N", "0 to 10",
     [](const char* v, Options* o, bool*, bool*) {
         // ReadNumber writes an unsigned while Options keeps digits as an int, hence the detour;
         // the limit of 10 makes the conversion exact.
         unsigned digits;
         if (!ReadNumber(v, 0, 10, &digits)) return false;
         o->digits = static_cast<int>(digits);
         return true;
     }},
    {"--tsv", nullptr, nullptr, [](const char*, Options*, bool* tsv, bool*) { return *tsv = true; }},
    {"--json", nullptr, nullptr, [](const char*, Options*, bool*, bool* json) { return *json = true; }},
    {"--csv", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) {
         // --csv goes straight into format, unlike --tsv and --json, which only raise their flags.
         // That way Settle can still see every format that was asked for.
         o->format = OutputFormat::Csv;
         return true;
     }},
    {"--field", "N[,M]", "a field number from 1, or two as N,M",
     [](const char* v, Options* o, bool*, bool*) { return ReadFields(v, o); }},
    {"--delimiter", "C", "one byte other than a quote or a line break, or \"tab\"",
     [](const char* v, Options* o, bool*, bool*) { return ReadDelimiter(v, &o->delimiter); }},
    {"--header", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->header = true; }},
    {"--pairs", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->pairs = true; }},
    {"--lon-first", nullptr, nullptr,
     [](const char*, Options* o, bool*, bool*) { return o->longitudeFirst = true; }},
    {"--lenient", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->lenient = true; }},
    {"--from", "FORM", "sif48, angl48, fsuipc-lat, fsuipc-lon, bgl-lat or bgl-lon",
     [](const char* v, Options* o, bool*, bool*) { return FindInputForm(v, &o->forms.from); }},
    {"--fsuipc", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->forms.fsuipc = true; }},
    {"--bgl", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->forms.bgl = true; }},
    {"--plan", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->forms.plan = true; }},
    {"--lat", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return SetAxis(Axis::Latitude, o); }},
    {"--lon", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return SetAxis(Axis::Longitude, o); }},
    {"--threads", "N", "1 to 8",
     [](const char* v, Options* o, bool*, bool*) { return ReadNumber(v, 1, kMaxThreads, &o->threads); }},
    {"--help", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->help = true; }},
    {"--version", nullptr, nullptr, [](const char*, Options* o, bool*, bool*) { return o->version = true; }},
};

// Only the whole name matches: neither an abbreviation nor "--digits=6" is found, and null makes
// ParseOptions report an unknown option.
const OptionSpec* FindOption(const char* name) {
    for (const OptionSpec& option : kOptions) {
        if (std::strcmp(option.name, name) == 0) return &option;
    }
    return nullptr;
}

// The options as a whole, once all are read.
bool Settle(Options* options, bool tsv, bool json, std::string* error) {
    // Taken before format can be overwritten at the end.
    bool csv = options->format == OutputFormat::Csv;
    // Each bool counts as 0 or 1, so --tsv with --csv sums to 2, while none at all sums to 0 and
    // keeps the default format.
    if (tsv + json + csv > 1) {
        *error = "--tsv, --json and --csv exclude each other";
        return false;
    }
    // Stops here so that SettleFormOptions is never handed Conflict.
    if (options->forms.axis == Axis::Conflict) {
        *error = "--lat and --lon exclude each other";
        return false;
    }
    // field is still 0 only when no --field was given, since ReadFields accepts nothing below 1.
    if (csv && options->field == 0) {
        *error = "--csv needs --field N (an angle or, with --pairs, a position) or --field N,M";
        return false;
    }
    // The delimiter is compared with its default, so a comma given explicitly counts as not given.
    if (!csv && (options->field != 0 || options->header || options->delimiter != ',')) {
        *error = "--field, --delimiter and --header go with --csv";
        return false;
    }
    if (csv && !options->coordinates.empty()) {
        *error = "--csv reads standard input, not arguments";
        return false;
    }
    // True for --field N,M, where latitude and longitude come from separate fields.
    bool halves = options->secondField != 0;
    if (halves && options->pairs) {
        *error = "--field N,M names a position's two fields; with --pairs give the one field that holds it";
        return false;
    }
    // From here on it no longer matters whether a position sits in one field or in two.
    bool positions = options->pairs || halves;
    // Refused for --field N,M too: there the order of the two numbers already tells which field is
    // the latitude, as in 3,2 for a file with the longitude first.
    if (options->longitudeFirst && !options->pairs) {
        *error = "--lon-first goes with --pairs";
        return false;
    }
    if (positions && options->forms.from != InputForm::Coordinate) {
        *error = "--from reads one value, not a position";
        return false;
    }
    // Needs positions, because --plan asks for an axis only with single angles. It fills in the
    // message itself when it fails.
    if (!SettleFormOptions(&options->forms, positions, error)) return false;
    // At most one of the two flags is set by now, and neither is together with --csv, so nothing
    // chosen is overwritten. With no format option, format stays Human.
    if (tsv) options->format = OutputFormat::Tsv;
    if (json) options->format = OutputFormat::Json;
    return true;
}

}  // namespace

// The names point at the string literals of kOptions, so they stay valid after the vector is gone.
// The order is that of the table.
std::vector<OptionName> OptionNames() {
    std::vector<OptionName> names;
    for (const OptionSpec& option : kOptions) names.push_back({option.name, option.value});
    return names;
}

// Values are stored as they are read, so after false *options may be partly filled. --help and
// --version do not end the reading: a usage error elsewhere on the line still wins over them.
bool ParseOptions(int count, const char* const* args, Options* options, std::string* error) {
    bool tsv = false, json = false, optionsEnded = false;
    for (int i = 0; i < count; ++i) {
        const char* arg = args[i];
        // A single minus does not make an option, which lets "-45.5" through as a coordinate.
        // After a lone "--" everything is one, a second "--" included.
        if (optionsEnded || std::strncmp(arg, "--", 2) != 0) {
            // Keeps the pointer, not a copy, so the strings behind args must outlive options; main
            // holds them in a vector until it returns.
            options->coordinates.push_back(arg);
            continue;
        }
        // Has to come before the lookup, which would report "--" as unknown.
        if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr) {
            *error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
        const char* value = nullptr;
        if (option->value != nullptr) {
            // The option is the last argument, so reading on would run past args.
            if (i + 1 == count) {
                *error = std::string(arg) + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and steps over it. For "--digits
            // --tsv" the value is "--tsv", and the message says that --digits takes 0 to 10.
            value = args[++i];
        }
        // Only options with a value can fail here, so value and accepted are not null when the
        // message is put together.
        if (!option->apply(value, options, &tsv, &json)) {
            *error = std::string(arg) + " takes " + option->accepted + ", not \"" + value + "\"";
            return false;
        }
    }
    // Runs even without arguments, and only after the loop, so "--header --csv --field 2" is as
    // good as "--csv" first.
    return Settle(options, tsv, json, error);
}
