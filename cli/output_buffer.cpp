// Collects output bytes and hands them on in large blocks.
#include "output_buffer.h"

OutputBuffer::OutputBuffer(WriteFunction write, void* context, std::size_t capacity)
    : write_(write), context_(context), buffer_(capacity) {}

bool OutputBuffer::Flush() {
    // After a failure the output is dropped: the caller reports it once.
    if (used_ > 0 && !failed_) failed_ = !write_(context_, buffer_.data(), used_);
    used_ = 0;
    return !failed_;
}

void OutputBuffer::WriteSlow(const char* data, std::size_t size) {
    Flush();
    if (size <= buffer_.size()) {
        std::memcpy(buffer_.data(), data, size);
        used_ = size;
    } else if (!failed_) {
        failed_ = !write_(context_, data, size);
    }
}
