// Splits a byte stream into lines in constant memory.
#include "line_reader.h"

#include <cstring>

#include "byte_blocks.h"

LineReader::LineReader(ReadFunction read, void* context, std::size_t bufferSize, std::size_t maxLine)
    // The spare bytes terminate a last line that has no line ending, and
    // let the search for line feeds read whole blocks.
    : in_(read, context, bufferSize, 16), maxLine_(maxLine) {}

bool LineReader::SkipRestOfLine() {
    for (;;) {
        const void* newline = std::memchr(in_.data() + in_.begin, '\n', in_.end - in_.begin);
        if (newline) {
            in_.begin = static_cast<const char*>(newline) - in_.data() + 1;
            skipping_ = false;
            return true;
        }
        in_.begin = in_.end;
        if (!in_.Fill()) return false;
    }
}

bool LineReader::Next(Line* line) {
    if (skipping_ && !SkipRestOfLine()) return false;
    std::size_t scanned = 0;  // bytes of the pending line known to hold no LF
    for (;;) {
        char* start = in_.data() + in_.begin;
        std::size_t pending = in_.end - in_.begin;
        std::size_t lineFeed = byte_blocks::FindAny(start, scanned, pending, byte_blocks::Splat('\n'));
        char* newline = lineFeed != pending ? start + lineFeed : nullptr;
        std::size_t size;
        if (newline) {
            size = newline - start;
            if (size > 0 && start[size - 1] == '\r') --size;
            in_.begin += newline - start + 1;
        } else if (pending > maxLine_ + 1) {
            // Even a CR before the next LF would leave too many bytes.
            size = pending;
            skipping_ = true;
            in_.begin += maxLine_ + 1;
        } else {
            scanned = pending;
            if (in_.Fill()) continue;
            if (pending == 0) return false;
            // Fill moved the pending bytes to the front even though nothing more came.
            start = in_.data() + in_.begin;
            size = pending;  // the last line has no line ending
            in_.begin = in_.end;
        }
        line->tooLong = size > maxLine_;
        if (line->tooLong) size = maxLine_;
        start[size] = '\0';
        line->data = start;
        line->size = size;
        return true;
    }
}
