// Runs records through a converter one after another: output on the
// output, a message on the error stream for each failure.
#pragma once

#include "output_buffer.h"
#include "record.h"

class Batch {
public:
    // errors receives the failure messages, each flushed at once.
    Batch(RecordConverter& converter, OutputBuffer& out, OutputBuffer& errors)
        : converter_(converter), out_(out), errors_(errors) {}

    void Convert(const Record& record) {
        if (converter_.Convert(record, out_, errors_)) return;
        anyFailed_ = true;
        errors_.Flush();
    }
    bool anyFailed() const { return anyFailed_; }

private:
    RecordConverter& converter_;
    OutputBuffer& out_;
    OutputBuffer& errors_;
    bool anyFailed_ = false;
};
