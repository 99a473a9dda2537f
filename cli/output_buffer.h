// Collects output bytes and hands them on in large blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

// Writes all size bytes; false on error.
using WriteFunction = bool (*)(void* context, const char* data, std::size_t size);

class OutputBuffer {
public:
    OutputBuffer(WriteFunction write, void* context, std::size_t capacity);

    void Put(char c) {
        if (used_ == buffer_.size()) Flush();
        buffer_[used_++] = c;
    }
    void Write(const char* data, std::size_t size) {
        if (size <= buffer_.size() - used_) {
            std::memcpy(buffer_.data() + used_, data, size);
            used_ += size;
        } else {
            WriteSlow(data, size);
        }
    }
    void Write(const char* text) { Write(text, std::strlen(text)); }

    // Hands on what is collected; false once any write has failed.
    bool Flush();
    bool failed() const { return failed_; }

private:
    void WriteSlow(const char* data, std::size_t size);

    WriteFunction write_;
    void* context_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
