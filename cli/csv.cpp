// RFC 4180 records: read from a byte stream in constant memory, and their fields taken apart.
#include "csv.h"

#include <cstring>

#include "byte_words.h"

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Searches eight bytes at a time through data[i, pending): the read buffer
// keeps 7 spare bytes after the pending ones, read but never counted.
std::size_t FirstMatch(std::uint64_t found, std::size_t i) {
    return i + static_cast<std::size_t>(__builtin_ctzll(found)) / 8;
}

// The first quote, or pending.
std::size_t FindQuote(const char* data, std::size_t i, std::size_t pending) {
    using namespace byte_words;
    for (; i < pending; i += 8) {
        std::uint64_t found = Matches(Load(data + i), '"') & FirstBytes(pending - i);
        if (found != 0) return FirstMatch(found, i);
    }
    return pending;
}

// The first delimiter or line feed, or pending.
std::size_t FindDelimiterOrLineFeed(const char* data, std::size_t i, std::size_t pending, char delimiter) {
    using namespace byte_words;
    for (; i < pending; i += 8) {
        std::uint64_t word = Load(data + i);
        std::uint64_t found =
            (Matches(word, static_cast<unsigned char>(delimiter)) | Matches(word, '\n')) & FirstBytes(pending - i);
        if (found != 0) return FirstMatch(found, i);
    }
    return pending;
}

}  // namespace

CsvReader::CsvReader(ReadFunction read, void* context, char delimiter, std::size_t bufferSize, std::size_t maxRecord)
    : in_(read, context, bufferSize, 7), maxRecord_(maxRecord), delimiter_(delimiter) {}

// After a delimiter, at the record's start and after the quote that closes
// quoted text, a quote opens quoted text (after the closing one, it is a
// doubled quote); CRs there change nothing. In an unquoted field a quote is
// text. A delimiter that is a line feed still ends the record.
std::size_t CsvReader::FindEnd() {
    const char* data = in_.data() + in_.begin;
    const std::size_t pending = in_.end - in_.begin;
    std::size_t i = scanned_;
    State state = state_;
    while (i < pending) {
        if (state == State::Quoted) {
            i = FindQuote(data, i, pending);
            if (i == pending) break;
            ++i;
            state = State::FieldStart;
            continue;
        }
        if (state == State::Unquoted) {
            i = FindDelimiterOrLineFeed(data, i, pending, delimiter_);
            if (i == pending) break;
        }
        char c = data[i];
        if (c == '\n') {
            // The line feed stays unscanned: a record handed on in pieces finds it again.
            scanned_ = i;
            state_ = State::FieldStart;
            return i;
        }
        if (c == delimiter_) {
            state = State::FieldStart;
        } else if (c == '"') {
            state = State::Quoted;
            quoted_ = true;
        } else if (c != '\r') {
            state = State::Unquoted;
        }
        ++i;
    }
    scanned_ = i;
    state_ = state;
    return npos;
}

bool CsvReader::Next(Record* record) {
    for (;;) {
        std::size_t end = FindEnd();
        char* start = in_.data() + in_.begin;
        std::size_t pending = in_.end - in_.begin;
        std::size_t size = pending, consumed = pending, endingSize = 0;
        if (end != npos) {
            consumed = end + 1;
            size = end;
            endingSize = 1;
            if (size > 0 && start[size - 1] == '\r') {
                --size;
                endingSize = 2;
            }
        } else if (pending <= maxRecord_ + 1 && in_.Fill()) {
            continue;  // a CRLF may still make it fit
        } else if (pending == 0) {
            return false;
        } else {
            start = in_.data() + in_.begin;  // Fill moved the pending bytes to the front
        }
        // A record longer than the limit goes in pieces, however it arrived;
        // a cut before a CR keeps a CRLF ending whole in the last piece.
        bool complete = size <= maxRecord_;
        if (!complete) {
            size = consumed = start[maxRecord_ - 1] == '\r' ? maxRecord_ - 1 : maxRecord_;
            endingSize = 0;
        }
        // Only quoted text holds line feeds besides the ending.
        std::uint64_t lines = endingSize != 0 ? 1 : 0;
        if (quoted_) {
            lines = 0;
            const char* stop = start + consumed;
            for (const char* p = start; (p = static_cast<const char*>(std::memchr(p, '\n', stop - p))); ++p) ++lines;
        }

        bool continuation = inPieces_;
        if (!continuation) pieceLine_ = line_;
        *record = {start, size, start + size, endingSize, pieceLine_, !complete && !continuation, !complete,
                   continuation};
        inPieces_ = !complete;
        line_ += lines;
        in_.begin += consumed;
        if (complete) {
            scanned_ = 0;
            state_ = State::FieldStart;
            quoted_ = false;
        } else {
            scanned_ -= consumed;  // the rest was scanned already, and state_ is where it left off
        }
        return true;
    }
}

namespace {

// The closing quote of the quoted text that starts at p (just after its
// opening quote), passing over doubled quotes; null when it does not close.
const char* ClosingQuote(const char* p, const char* end, bool* doubled) {
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', end - p));
        if (quote == nullptr || quote + 1 == end || quote[1] != '"') return quote;
        *doubled = true;
        p = quote + 2;
    }
}

}  // namespace

void FindCsvFields(const char* data, std::size_t size, char delimiter, unsigned first, unsigned second,
                   CsvSpan spans[2]) {
    spans[0] = spans[1] = CsvSpan{};
    const unsigned last = first > second ? first : second;
    const char* p = data;
    const char* end = data + size;
    for (unsigned field = 1;; ++field) {
        CsvSpan span{CsvField::Found, p, 0, false};
        bool quoted = p != end && *p == '"';
        if (quoted) {
            span.data = p + 1;
            const char* close = ClosingQuote(span.data, end, &span.doubledQuotes);
            if (close == nullptr) {
                span.found = CsvField::BadQuoting;
                p = end;
            } else {
                span.size = static_cast<std::size_t>(close - span.data);
                p = close + 1;
                if (p != end && *p != delimiter) span.found = CsvField::BadQuoting;
            }
        }
        // A quoted field that closes well ends at its closing quote; an
        // unquoted field, or what follows a quote that closed too early, at
        // the next delimiter.
        const char* next = p;
        if (!quoted || span.found == CsvField::BadQuoting) {
            next = static_cast<const char*>(std::memchr(p, delimiter, end - p));
            if (next == nullptr) next = end;
        }
        if (!quoted) span.size = static_cast<std::size_t>(next - p);
        if (field == first) spans[0] = span;
        if (field == second) spans[1] = span;
        if (field == last || next == end) return;
        p = next + 1;
    }
}

CsvField CopyCsvValue(const CsvSpan& span, char* buffer, std::size_t bufferSize, std::size_t* length) {
    const std::size_t room = bufferSize - 1;
    std::size_t written = 0, i = 0;
    for (; i < span.size && written < room; ++i) {
        buffer[written++] = span.data[i];
        // Inside quotes, quotes come in pairs: the second is passed over.
        if (span.doubledQuotes && span.data[i] == '"') ++i;
    }
    buffer[written] = '\0';
    *length = written;
    return i < span.size ? CsvField::TooLong : CsvField::Found;
}

CsvField ReadCsvField(const char* data, std::size_t size, char delimiter, unsigned index, char* buffer,
                      std::size_t bufferSize, std::size_t* length) {
    CsvSpan spans[2];
    FindCsvFields(data, size, delimiter, index, 0, spans);
    if (spans[0].found != CsvField::Found) return spans[0].found;
    return CopyCsvValue(spans[0], buffer, bufferSize, length);
}
