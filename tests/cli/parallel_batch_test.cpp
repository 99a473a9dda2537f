// Tests of the parallel batch: the same bytes as one Batch, in order, for any
// number of threads and wherever the input pauses.
#include "parallel_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "batch.h"
#include "converters.h"
#include "convert.h"

namespace {

// Feeds one fixed list of inputs through a single Batch and through ParallelBatch, then compares
// the output text, the error text and the failure flag. Sequential makes the expected result, both
// for the whole list and for the prefix given before each pause. Both sides write through
// OutputBuffers whose sink is AppendTo, so the bytes end up in plain strings. Those strings are
// complete only after Flush on the sequential side or Drain on the parallel one, so each
// comparison comes after one of them.
bool AppendTo(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

struct Input {
    std::string text;
    bool tooLong;
};

// Enough lines for many blocks: converting ones, failing ones, lines long
// enough to end blocks early, and cut ones.
std::vector<Input> MixedInputs(std::size_t count) {
    // The third-last short entry but two, "4\0005", is '4', a NUL and '5'; its length of 3 is
    // spelled out because a string built from the bare literal would stop at the NUL.
    const Input kinds[] = {
        {"N 45 30 15.5", false},
        {"-122.4194", false},
        {"45\xC2\xB0 30\xE2\x80\xB2 50.46\xE2\x80\xB3S", false},
        {"abc", false},
        {"", false},
        {"12\t3\x01 \"q\"", false},
        {std::string("4\0005", 3), false},
        {"181", false},
        {"47.6062, -122.3321", false},
        {"N47 36 22 W122 19 55", false},
        {"45,5", false},
        {std::string(1000, '1'), false},
        {std::string(kMaxInputBytes, '7'), true},
    };
    std::vector<Input> inputs;
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same list on every
    // run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the pick uses the high
        // ones. The first seed becomes 3554416254, shifted 54236, and 54236 % 13 is 0: the list
        // starts with "N 45 30 15.5".
        inputs.push_back(kinds[(seed >> 16) % (sizeof kinds / sizeof kinds[0])]);
    }
    return inputs;
}

struct Written {
    std::string out;
    std::string errors;
    bool anyFailed;
};

// The index counts from 0 and the record's number from 1. Both sides must number alike, or the
// outputs could differ for that reason alone.
Record RecordOf(const Input& input, std::size_t index) {
    return LineRecord(input.text.data(), input.text.size(), index + 1, input.tooLong);
}

Written Sequential(const std::vector<Input>& inputs, const Options& options) {
    Written written;
    OutputBuffer out(AppendTo, &written.out, 4096);
    OutputBuffer errors(AppendTo, &written.errors, 4096);
    std::unique_ptr<RecordConverter> converter = MakeConverter(options);
    Batch batch(*converter, out, errors);
    for (std::size_t i = 0; i < inputs.size(); ++i) batch.Convert(RecordOf(inputs[i], i));
    out.Flush();
    errors.Flush();
    written.anyFailed = batch.anyFailed();
    return written;
}

// Where two long texts part, with a little of each from there.
std::string Difference(const std::string& actual, const std::string& expected) {
    // For "abc" against "abd" this stops at 2 and reports "c" and "d". If one text is the start of
    // the other, it stops at the shorter length, where substr still gives an empty string instead
    // of throwing.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    if (at == actual.size() && at == expected.size()) return "";
    return "differs at byte " + std::to_string(at) + ": \"" + actual.substr(at, 60) + "\", expected \"" +
           expected.substr(at, 60) + "\"";
}

const char* FormatName(OutputFormat format) {
    return format == OutputFormat::Human ? "human" : format == OutputFormat::Tsv ? "tsv" : "json";
}

TEST(ParallelBatch, WritesWhatOneBatchWritesForAnyThreadsAndPauses) {
    const std::vector<Input> inputs = MixedInputs(6000);
    Options human, tsv, json, pairs;
    tsv.format = OutputFormat::Tsv;
    tsv.forms.fsuipc = tsv.forms.bgl = true;
    json.format = OutputFormat::Json;
    json.lenient = true;
    pairs.pairs = true;
    pairs.forms.plan = true;
    for (const Options& options : {human, tsv, json, pairs}) {
        const Written expected = Sequential(inputs, options);
        for (unsigned threads : {1u, 2u, 3u}) {
            for (bool pausing : {false, true}) {
                const std::string what = std::string(FormatName(options.format)) + (options.pairs ? " pairs" : "") +
                                         ", " + std::to_string(threads) + " threads" + (pausing ? ", pausing" : "");
                Written written;
                OutputBuffer out(AppendTo, &written.out, 4096);
                OutputBuffer errors(AppendTo, &written.errors, 4096);
                // The lambda holds a reference to the loop's options, which outlive the batch.
                ParallelBatch batch(out, errors, [&options] { return MakeConverter(options); }, threads);
                for (std::size_t i = 0; i < inputs.size(); ++i) {
                    batch.Convert(RecordOf(inputs[i], i));
                    const std::size_t given = i + 1;
                    if (pausing && (given <= 3 || given == 700 || given == 4001)) {
                        batch.Drain();
                        // Nothing given so far is held back.
                        const Written prefix = Sequential({inputs.begin(), inputs.begin() + given}, options);
                        ASSERT_EQ(Difference(written.out, prefix.out), "") << what << ", after line " << given;
                        ASSERT_EQ(Difference(written.errors, prefix.errors), "") << what << ", after line " << given;
                    }
                }
                // Without this last Drain the strings and the failure flag might not yet cover the
                // final lines.
                batch.Drain();
                EXPECT_EQ(Difference(written.out, expected.out), "") << what;
                EXPECT_EQ(Difference(written.errors, expected.errors), "") << what;
                EXPECT_EQ(batch.anyFailed(), expected.anyFailed) << what;
            }
        }
    }
}

}  // namespace
