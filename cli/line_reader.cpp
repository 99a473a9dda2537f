// Splits a byte stream into lines in constant memory.
#include "line_reader.h"

#include <cstring>

LineReader::LineReader(ReadFunction read, void* context, std::size_t bufferSize, std::size_t maxLine)
    // One spare byte terminates a last line that has no line ending.
    : read_(read), context_(context), buffer_(bufferSize + 1), maxLine_(maxLine) {}

// Moves the unread data to the front and reads more behind it; false when
// nothing more comes.
bool LineReader::Fill() {
    if (atEnd_) return false;
    std::size_t pending = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, pending);
        begin_ = 0;
        end_ = pending;
    }
    long count = read_(context_, buffer_.data() + end_, buffer_.size() - 1 - end_);
    if (count <= 0) {
        atEnd_ = true;
        failed_ = count < 0;
        return false;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
}

bool LineReader::SkipRestOfLine() {
    for (;;) {
        const void* newline = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
        if (newline) {
            begin_ = static_cast<const char*>(newline) - buffer_.data() + 1;
            skipping_ = false;
            return true;
        }
        begin_ = end_;
        if (!Fill()) return false;
    }
}

bool LineReader::Next(Line* line) {
    if (skipping_ && !SkipRestOfLine()) return false;
    std::size_t scanned = 0;  // bytes of the pending line known to hold no LF
    for (;;) {
        char* start = buffer_.data() + begin_;
        std::size_t pending = end_ - begin_;
        auto* newline = static_cast<char*>(std::memchr(start + scanned, '\n', pending - scanned));
        std::size_t size;
        if (newline) {
            size = newline - start;
            if (size > 0 && start[size - 1] == '\r') --size;
            begin_ += newline - start + 1;
        } else if (pending > maxLine_ + 1) {
            // Even a CR before the next LF would leave too many bytes.
            size = pending;
            skipping_ = true;
            begin_ += maxLine_ + 1;
        } else {
            scanned = pending;
            if (Fill()) continue;
            if (pending == 0) return false;
            // Fill moved the pending bytes to the front even though nothing more came.
            start = buffer_.data() + begin_;
            size = pending;  // the last line has no line ending
            begin_ = end_;
        }
        line->tooLong = size > maxLine_;
        if (line->tooLong) size = maxLine_;
        start[size] = '\0';
        line->data = start;
        line->size = size;
        return true;
    }
}
