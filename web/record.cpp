// The page's one way into the console tool: what `tavik --json` writes for one input.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "batch.h"
#include "converters.h"
#include "coord.h"
#include "options.h"
#include "record.h"

namespace {

// What the last call wrote on each stream; the page reads them before its next call.
std::string record;
std::string message;

bool Append(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

// The options as separate arguments: options holds them one per line.
std::vector<std::string> SplitLines(const char* options) {
    std::vector<std::string> lines;
    for (const char* start = options; *start != '\0';) {
        const char* end = std::strchr(start, '\n');
        if (end == nullptr) end = start + std::strlen(start);
        lines.emplace_back(start, end);
        start = *end == '\n' ? end + 1 : end;
    }
    return lines;
}

}  // namespace

extern "C" {

// Converts input as `tavik --json OPTIONS -- INPUT` does, where options holds
// the command-line options one per line ("--digits\n6\n--fsuipc"). Returns
// what it writes on standard output, its one JSON record with the line feed.
// TavikMessage then returns what it writes on standard error: nothing, the
// input's failure, or a usage error (the record is then empty).
EMSCRIPTEN_KEEPALIVE const char* TavikRecord(const char* options, const char* input) {
    record.clear();
    message.clear();
    std::vector<std::string> arguments = SplitLines(options);
    std::vector<const char*> args{"--json"};
    for (const std::string& argument : arguments) args.push_back(argument.c_str());
    Options parsed;
    std::string error;
    if (!ParseOptions(static_cast<int>(args.size()), args.data(), &parsed, &error)) {
        message = "tavik: " + error + "\n" + kUsageLine;
        return record.c_str();
    }

    CoordSetDigits(parsed.digits);
    OutputBuffer out(Append, &record, 4096);
    OutputBuffer errors(Append, &message, 4096);
    std::unique_ptr<RecordConverter> converter = MakeConverter(parsed);
    Batch batch(*converter, out, errors);
    batch.Convert(LineRecord(input, std::strlen(input), 1, false));
    out.Flush();
    errors.Flush();
    return record.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* TavikMessage() { return message.c_str(); }

}  // extern "C"
