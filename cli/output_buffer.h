// Collects output bytes and hands them on in large blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

// Writes all size bytes; false on error.
using WriteFunction = bool (*)(void* context, const char* data, std::size_t size);

class OutputBuffer {
public:
    // Hands the bytes on through write whenever capacity is full.
    OutputBuffer(WriteFunction write, void* context, std::size_t capacity);
    // Keeps every byte, growing as it needs, until Clear: output to be handed
    // on later as a whole (data(), size()).
    explicit OutputBuffer(std::size_t capacity);

    void Put(char c) {
        if (used_ == buffer_.size()) MakeRoom(1);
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

    // Room for size bytes: write up to size bytes at the returned pointer,
    // then pass the end of what was written to Commit. (A flushing buffer
    // grows once if size is beyond its capacity.)
    char* Reserve(std::size_t size) {
        if (buffer_.size() - used_ < size) MakeRoom(size);
        return buffer_.data() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

    // Hands on what is collected, then data without copying it.
    void WriteThrough(const char* data, std::size_t size);
    // Hands on what is collected; false once any write has failed.
    bool Flush();
    bool failed() const { return failed_; }

    // What a growing buffer holds.
    const char* data() const { return buffer_.data(); }
    std::size_t size() const { return used_; }
    void Clear() { used_ = 0; }

private:
    void MakeRoom(std::size_t size);
    void WriteSlow(const char* data, std::size_t size);

    WriteFunction write_;
    void* context_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
