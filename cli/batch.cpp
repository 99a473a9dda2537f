// Runs inputs through the conversion one after another: records on the
// output, a message on the error stream for each failure.
#include "batch.h"

#include <algorithm>
#include <charconv>

namespace {

// Messages quote at most this much of an input, so each stays one short line.
constexpr std::size_t kMaxQuoted = 80;

}  // namespace

Batch::Batch(OutputBuffer& out, OutputFormat format, OutputBuffer& errors, const FormOptions& forms)
    : out_(out), format_(format), errors_(errors) {
    extras_.options = forms;
}

void Batch::Convert(const char* text, std::size_t size, bool tooLong) {
    ++number_;
    double value = 0.0;
    Failure failure = ReadInput(extras_.options.from, text, size, tooLong, &value);
    if (failure == Failure::None) failure = FormatCoordinate(value, &result_);
    bool extra = extras_.options.AnyExtra();
    if (failure == Failure::None && extra) failure = MakeFormTexts(value, &extras_);
    InputText input{text, size, tooLong};
    WriteRecord(out_, format_, input, result_, failure, number_ == 1, extra ? &extras_ : nullptr);
    if (failure != Failure::None) Report(input, failure);
}

void Batch::Report(const InputText& input, Failure failure) {
    anyFailed_ = true;
    char number[24];
    auto end = std::to_chars(number, number + sizeof number, number_).ptr;
    errors_.Write("tavik: line ");
    errors_.Write(number, end - number);
    errors_.Write(": \"");
    WritePlainInput(errors_, {input.data, std::min(input.size, kMaxQuoted),
                              input.truncated || input.size > kMaxQuoted});
    errors_.Write("\": ");
    errors_.Write(FailureText(failure));
    errors_.Put('\n');
    errors_.Flush();
}
