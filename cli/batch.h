// Runs inputs through the conversion one after another: records on the
// output, a message on the error stream for each failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output.h"

class Batch {
public:
    // errors receives the failure messages, each flushed at once. forms says
    // how inputs are read and which extra forms records carry.
    Batch(OutputBuffer& out, OutputFormat format, OutputBuffer& errors,
          const FormOptions& forms = FormOptions());

    // One input; tooLong marks a text its reader had to cut.
    void Convert(const char* text, std::size_t size, bool tooLong);
    bool anyFailed() const { return anyFailed_; }
    // The number the next input has in messages (and whether its record is the first).
    void SetNextNumber(std::uint64_t number) { number_ = number - 1; }

private:
    void Report(const InputText& input, Failure failure);

    OutputBuffer& out_;
    OutputFormat format_;
    OutputBuffer& errors_;
    std::uint64_t number_ = 0;  // of the current input, from 1
    bool anyFailed_ = false;
    ConversionResult result_{};
    ExtraForms extras_{};  // the options and the current input's texts
};
