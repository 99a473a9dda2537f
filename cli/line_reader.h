// Splits a byte stream into lines in constant memory.
#pragma once

#include <cstddef>
#include <vector>

#include "read_buffer.h"

// One line without its LF or CRLF ending. data is terminated at data[size]
// and stays valid until the next call of LineReader::Next.
struct Line {
    const char* data;
    std::size_t size;
    // The line was longer than the reader's limit: data holds its first
    // maxLine bytes and the rest of the line is skipped.
    bool tooLong;
};


class LineReader {
public:
    // bufferSize must be at least maxLine + 2, so a line of maxLine bytes and
    // its CRLF fit at once.
    LineReader(ReadFunction read, void* context, std::size_t bufferSize, std::size_t maxLine);

    // The next line, or false at the end of the input or after a read error.
    bool Next(Line* line);
    bool failed() const { return in_.failed(); }

private:
    bool SkipRestOfLine();

    ReadBuffer in_;
    std::size_t maxLine_;
    bool skipping_ = false;  // the rest of a too-long line is still unread
};
