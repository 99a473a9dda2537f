// Collects output bytes and hands them on in large blocks.
#include "output_buffer.h"

#include <algorithm>

OutputBuffer::OutputBuffer(WriteFunction write, void* context, std::size_t capacity)
    : write_(write), context_(context), buffer_(capacity) {}

OutputBuffer::OutputBuffer(std::size_t capacity) : write_(nullptr), context_(nullptr), buffer_(capacity) {}

bool OutputBuffer::Flush() {
    if (write_ == nullptr) return true;
    // After a failure the output is dropped: the caller reports it once.
    if (used_ > 0 && !failed_) failed_ = !write_(context_, buffer_.data(), used_);
    used_ = 0;
    return !failed_;
}

// A flushing buffer hands on what it has; a growing one, or a flushing one
// asked for more than its capacity, grows.
void OutputBuffer::MakeRoom(std::size_t size) {
    if (write_ != nullptr) Flush();
    if (buffer_.size() - used_ < size) buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
}

void OutputBuffer::WriteThrough(const char* data, std::size_t size) {
    if (write_ == nullptr) {
        Write(data, size);
        return;
    }
    Flush();
    if (size > 0 && !failed_) failed_ = !write_(context_, data, size);
}

void OutputBuffer::WriteSlow(const char* data, std::size_t size) {
    if (write_ == nullptr || size <= buffer_.size()) {
        MakeRoom(size);
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    } else {
        WriteThrough(data, size);
    }
}
