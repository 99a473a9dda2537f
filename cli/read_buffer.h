// A byte stream read into a buffer of fixed size, for the readers that split it into lines or records.
#pragma once

#include <cstddef>
#include <vector>

// Reads up to size bytes into buffer: the count, 0 at the end, -1 on error.
using ReadFunction = long (*)(void* context, char* buffer, std::size_t size);

class ReadBuffer {
public:
    // spare bytes at the end are never read into: room for a reader's
    // terminator after the last byte.
    ReadBuffer(ReadFunction read, void* context, std::size_t size, std::size_t spare);

    // Moves the unread bytes to the front and reads more behind them; false
    // when nothing more comes (at the end, or after a read error).
    bool Fill();

    char* data() { return buffer_.data(); }
    bool failed() const { return failed_; }

    std::size_t begin = 0;  // the unread bytes are data()[begin, end)
    std::size_t end = 0;

private:
    ReadFunction read_;
    void* context_;
    std::vector<char> buffer_;
    std::size_t spare_;
    bool atEnd_ = false;
    bool failed_ = false;
};
