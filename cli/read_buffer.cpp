// A byte stream read into a buffer of fixed size, for the readers that split it into lines or records.
#include "read_buffer.h"

#include <cstring>

ReadBuffer::ReadBuffer(ReadFunction read, void* context, std::size_t size, std::size_t spare)
    : read_(read), context_(context), buffer_(size + spare), spare_(spare) {}

bool ReadBuffer::Fill() {
    if (atEnd_) return false;
    std::size_t pending = end - begin;
    if (begin > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin, pending);
        begin = 0;
        end = pending;
    }
    long count = read_(context_, buffer_.data() + end, buffer_.size() - spare_ - end);
    if (count <= 0) {
        atEnd_ = true;
        failed_ = count < 0;
        return false;
    }
    end += static_cast<std::size_t>(count);
    return true;
}
