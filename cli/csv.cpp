// RFC 4180 records: read from a byte stream in constant memory, and their fields taken apart.
#include "csv.h"

#include <cstring>

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

}  // namespace

CsvReader::CsvReader(ReadFunction read, void* context, char delimiter, std::size_t bufferSize, std::size_t maxRecord)
    : read_(read), context_(context), buffer_(bufferSize), maxRecord_(maxRecord), delimiter_(delimiter) {}

// Moves the unread data to the front and reads more behind it; false when
// nothing more comes.
bool CsvReader::Fill() {
    if (atEnd_) return false;
    std::size_t pending = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, pending);
        begin_ = 0;
        end_ = pending;
    }
    long count = read_(context_, buffer_.data() + end_, buffer_.size() - end_);
    if (count <= 0) {
        atEnd_ = true;
        failed_ = count < 0;
        return false;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
}

std::size_t CsvReader::FindEnd() {
    const char* data = buffer_.data() + begin_;
    std::size_t pending = end_ - begin_;
    for (; scanned_ < pending; ++scanned_) {
        char c = data[scanned_];
        switch (state_) {
            case State::FieldStart:
            case State::Unquoted:
            case State::QuoteInQuoted:
                if (c == '\n') {
                    state_ = State::FieldStart;
                    return scanned_;
                }
                if (c == delimiter_) {
                    state_ = State::FieldStart;
                } else if (c == '"' && state_ == State::FieldStart) {
                    state_ = State::Quoted;
                } else if (c == '"' && state_ == State::QuoteInQuoted) {
                    state_ = State::Quoted;  // a doubled quote
                } else if (c != '\r') {
                    state_ = State::Unquoted;
                }
                break;
            case State::Quoted:
                if (c == '"') state_ = State::QuoteInQuoted;
                break;
        }
    }
    return npos;
}

bool CsvReader::Next(Record* record) {
    for (;;) {
        std::size_t end = FindEnd();
        char* start = buffer_.data() + begin_;
        std::size_t pending = end_ - begin_;
        std::size_t size = pending, consumed = pending, endingSize = 0;
        if (end != npos) {
            consumed = end + 1;
            size = end;
            endingSize = 1;
            if (size > 0 && start[size - 1] == '\r') {
                --size;
                endingSize = 2;
            }
        } else if (pending <= maxRecord_ + 1 && Fill()) {
            continue;  // a CRLF may still make it fit
        } else if (pending == 0) {
            return false;
        } else {
            start = buffer_.data() + begin_;  // Fill moved the pending bytes to the front
        }
        // A record longer than the limit goes in pieces, however it arrived;
        // a cut before a CR keeps a CRLF ending whole in the last piece.
        bool complete = size <= maxRecord_;
        if (!complete) {
            size = consumed = start[maxRecord_ - 1] == '\r' ? maxRecord_ - 1 : maxRecord_;
            endingSize = 0;
        }
        std::uint64_t lines = 0;
        for (std::size_t i = 0; i < consumed; ++i) lines += start[i] == '\n' ? 1 : 0;

        bool continuation = inPieces_;
        if (!continuation) pieceLine_ = line_;
        *record = {start, size, start + size, endingSize, pieceLine_, !complete && !continuation, !complete,
                   continuation};
        inPieces_ = !complete;
        line_ += lines;
        begin_ += consumed;
        if (complete) {
            scanned_ = 0;
            state_ = State::FieldStart;
        } else {
            scanned_ -= consumed;  // the rest was scanned already, and state_ is where it left off
        }
        return true;
    }
}

CsvField ReadCsvField(const char* data, std::size_t size, char delimiter, unsigned index, char* buffer,
                      std::size_t bufferSize, std::size_t* length) {
    const char* p = data;
    const char* end = data + size;
    for (unsigned field = 1;; ++field) {
        bool wanted = field == index;
        std::size_t written = 0;
        bool badQuoting = false;
        auto put = [&](char c) {
            if (wanted && written + 1 < bufferSize) buffer[written] = c;
            ++written;
        };
        if (p != end && *p == '"') {
            ++p;
            for (;;) {
                if (p == end) {
                    badQuoting = true;  // no closing quote
                    break;
                }
                if (*p == '"') {
                    if (p + 1 != end && p[1] == '"') {
                        put('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    if (p != end && *p != delimiter) badQuoting = true;
                    break;
                }
                put(*p++);
            }
        }
        // An unquoted field, or what follows a quote that closed too early.
        while (p != end && *p != delimiter) put(*p++);
        if (wanted) {
            if (badQuoting) return CsvField::BadQuoting;
            if (written + 1 > bufferSize) return CsvField::TooLong;
            buffer[written] = '\0';
            *length = written;
            return CsvField::Found;
        }
        if (p == end) return CsvField::Missing;
        ++p;  // the delimiter
    }
}
