// tavik: converts angles and positions from the command line, standard input or CSV files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"
#include "batch.h"
#include "converters.h"
#include "convert.h"
#include "coord.h"
#include "csv.h"
#include "line_reader.h"
#include "options.h"
#include "parallel_batch.h"
#include "std_streams.h"

namespace {

constexpr std::size_t kReadBufferSize = 256 * 1024;
constexpr std::size_t kOutputBufferSize = 256 * 1024;
constexpr std::size_t kErrorBufferSize = 4096;
// Far beyond any spreadsheet's row; a longer record still passes through.
constexpr std::size_t kMaxCsvRecordBytes = 1024 * 1024;

// Hands on the records so far before a read that may wait for more input,
// so that a pipe or a terminal gets each answer before the next question.
long DrainThenRead(void* context, char* buffer, std::size_t size) {
    static_cast<ParallelBatch*>(context)->Drain();
    return ReadStandardInput(nullptr, buffer, size);
}

// A file's reads never wait: its records flow on through full buffers.
ReadFunction StandardInputReader() { return StandardInputIsFile() ? ReadStandardInput : DrainThenRead; }

// Converts standard input: lines, or CSV records. Returns whether reading failed.
bool ConvertStandardInput(const Options& options, ParallelBatch& batch, OutputBuffer& out) {
    if (options.format == OutputFormat::Csv) {
        CsvReader reader(StandardInputReader(), &batch, options.delimiter, options.field, options.secondField,
                         kMaxCsvRecordBytes + kReadBufferSize, kMaxCsvRecordBytes);
        Record record;
        while (!out.failed() && reader.Next(&record)) batch.Convert(record);
        return reader.failed();
    }
    LineReader reader(StandardInputReader(), &batch, kReadBufferSize, kMaxInputBytes);
    Line line;
    std::uint64_t number = 0;
    while (!out.failed() && reader.Next(&line)) batch.Convert(LineRecord(line.data, line.size, ++number, line.tooLong));
    return reader.failed();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& argument : arguments) args.push_back(argument.c_str());
    Options options;
    std::string error;
    if (!ParseOptions(static_cast<int>(args.size()), args.data(), &options, &error)) {
        std::fprintf(stderr, "tavik: %s\n%s", error.c_str(), kUsageLine);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsageLine, stdout);
        std::fputs(kHelpText, stdout);
        return 0;
    }
    if (options.version) {
        std::puts(TAVIK_VERSION_TEXT);
        return 0;
    }

    UseBinaryStdio();
    CoordSetDigits(options.digits);
    OutputBuffer out(WriteStandardOutput, nullptr, kOutputBufferSize);
    OutputBuffer errors(WriteStandardError, nullptr, kErrorBufferSize);
    bool readFailed = false;
    bool anyFailed = false;
    if (!options.coordinates.empty()) {
        std::unique_ptr<RecordConverter> converter = MakeConverter(options);
        Batch batch(*converter, out, errors);
        std::uint64_t number = 0;
        for (const char* coordinate : options.coordinates) {
            batch.Convert(LineRecord(coordinate, std::strlen(coordinate), ++number, false));
        }
        anyFailed = batch.anyFailed();
    } else {
        ParallelBatch batch(out, errors, [&options] { return MakeConverter(options); },
                            options.threads != 0 ? options.threads : DefaultThreads());
        readFailed = ConvertStandardInput(options, batch, out);
        batch.Drain();
        anyFailed = batch.anyFailed();
    }
    if (!out.Flush()) {
        std::fputs("tavik: cannot write the output\n", stderr);
        return 1;
    }
    if (readFailed) {
        std::fputs("tavik: cannot read the input\n", stderr);
        return 1;
    }
    return anyFailed ? 1 : 0;
}
