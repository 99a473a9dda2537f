// RFC 4180 records: read from a byte stream in constant memory, with the fields asked for found on the way.
#include "csv.h"

#include <cstring>

namespace {

constexpr std::size_t npos = CsvScan::npos;

std::uint64_t CountLineFeeds(const char* data, std::size_t size) {
    std::uint64_t count = 0;
    for (const char* p = data, *end = data + size; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        ++count;
    }
    return count;
}

}  // namespace

CsvScan::CsvScan(char delimiter, unsigned first, unsigned second)
    : delimiters_(byte_blocks::Splat(static_cast<unsigned char>(delimiter))),
      delimiter_(delimiter),
      first_(first),
      second_(second),
      last_(first > second ? first : second) {}

void CsvScan::Start(std::size_t from) {
    state_ = State::FieldStart;
    scanned_ = from;
    field_ = 1;
    start_ = from;
    quoted_ = false;
    parted_ = false;
    quotedLineFeeds_ = 0;
}

inline void CsvScan::Open(std::size_t start) {
    quoted_ = true;
    doubled_ = false;
    close_ = npos;
    start_ = start;
}

// A quoted field is found when its closing quote is just before end (npos + 1,
// for one that never closed, is no end); else it is badly quoted.
inline CsvSpan CsvScan::SpanTo(std::size_t end) const {
    if (!quoted_) return {CsvField::Found, false, start_, end - start_};
    if (close_ + 1 != end) return {CsvField::BadQuoting, false, start_, 0};
    return {CsvField::Found, doubled_, start_, close_ - start_};
}

// The field ends at end, its delimiter or the record's end.
[[gnu::always_inline]] inline void CsvScan::EndField(std::size_t end) {
    if (field_ == first_) fields_[0] = SpanTo(end);
    if (field_ == second_) fields_[1] = SpanTo(end);
    ++field_;
    start_ = end + 1;
    quoted_ = false;
}

inline std::size_t CsvScan::Stop(State state, std::size_t i) {
    state_ = state;
    scanned_ = i;
    return npos;
}

// Each label is a state of the scan: a call goes on at the one where the
// last call stopped, for want of bytes.
template <bool kRecordRule>
std::size_t CsvScan::Scan(const char* data, std::size_t pending) {
    using namespace byte_blocks;
    const Block quotes = Splat('"');
    // The field rule reads line feeds as text: where the record rule looks
    // for one beside a delimiter or a quote, it looks for that twice.
    const Block unquotedStops = kRecordRule ? Splat('\n') : delimiters_;
    const Block quotedStops = kRecordRule ? Splat('\n') : quotes;
    std::size_t i = scanned_;
    if (state_ == State::FieldStart) goto fieldStart;  // where each record starts
    switch (state_) {
        case State::FieldStart: goto fieldStart;
        case State::Unquoted: goto unquoted;
        case State::Quoted: goto quoted;
        case State::Closed: goto closed;
        case State::Returns: goto returns;
    }
fieldStart:
    if (i == pending) return Stop(State::FieldStart, i);
    if (data[i] == '"') {
        Open(++i);
        goto quoted;
    }
    if (kRecordRule && data[i] == '\r') {
        ++i;
        goto returns;
    }
unquoted:
    i = FindAny(data, i, pending, delimiters_, unquotedStops);
    if (i == pending) return Stop(State::Unquoted, i);
    if (kRecordRule && data[i] == '\n') {
        // The line feed stays unscanned: a record handed on in pieces finds it again.
        Stop(State::Unquoted, i);
        return i;
    }
    EndField(i++);
    goto fieldStart;
quoted:
    i = FindAny(data, i, pending, quotes, quotedStops);
    if (i == pending) return Stop(State::Quoted, i);
    if (data[i] != '"') {
        ++quotedLineFeeds_;
        ++i;
        goto quoted;
    }
    close_ = i++;
closed:
    if (i == pending) return Stop(State::Closed, i);
    if (data[i] == '"') {
        doubled_ = true;
        close_ = npos;
        ++i;
        goto quoted;
    }
    if (data[i] == delimiter_) {
        EndField(i++);
        goto fieldStart;
    }
    if (!kRecordRule || data[i] != '\r') goto unquoted;
    ++i;
returns:
    if (i == pending) return Stop(State::Returns, i);
    if (data[i] == '\r') {
        ++i;
        goto returns;
    }
    if (data[i] != '"') goto unquoted;
    // Quoted text again for the record rule; for the field rule, text in an
    // unquoted or badly quoted field.
    if (field_ <= last_) parted_ = true;
    close_ = npos;
    ++i;
    goto quoted;
}

std::size_t CsvScan::FindEnd(const char* data, std::size_t pending) { return Scan<true>(data, pending); }

void CsvScan::ScanFields(const char* data, std::size_t size) { Scan<false>(data, size); }

// A field asked for (not 0) that the record does not reach is missing; one
// it reaches was set on the way.
[[gnu::always_inline]] inline bool CsvScan::Finish(std::size_t size) {
    EndField(size);
    if (first_ >= field_) fields_[0] = CsvSpan{};
    if (second_ >= field_) fields_[1] = CsvSpan{};
    return !parted_;
}

void CsvScan::Consumed(std::size_t count, std::uint64_t lineFeeds) {
    scanned_ -= count;
    quotedLineFeeds_ -= lineFeeds;
}

void FindCsvFields(const char* data, std::size_t from, std::size_t size, char delimiter, unsigned first,
                   unsigned second, CsvSpan fields[2]) {
    CsvScan scan(delimiter, first, second);
    scan.Start(from);
    scan.ScanFields(data, size);
    scan.Finish(size);
    fields[0] = scan.fields()[0];
    fields[1] = scan.fields()[1];
}

CsvReader::CsvReader(ReadFunction read, void* context, char delimiter, unsigned first, unsigned second,
                     std::size_t bufferSize, std::size_t maxRecord)
    : in_(read, context, bufferSize, 15),
      maxRecord_(maxRecord),
      delimiter_(delimiter),
      first_(first),
      second_(second),
      scan_(delimiter, first, second) {
    scan_.Start(0);
}

// A record handed on in pieces: none of its fields is read.
const CsvSpan* CsvReader::NoFields() {
    fields_[0] = fields_[1] = CsvSpan{};
    return fields_;
}

// A whole record's fields: the scan's own, unless the two rules parted or the
// record starts with a UTF-8 byte order mark, which passes through but is no
// part of its first field.
const CsvSpan* CsvReader::WholeRecordFields(const char* start, std::size_t size) {
    const bool parted = !scan_.Finish(size);
    const bool mark = pieceLine_ == 1 && size >= 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0;
    if (!parted && !mark) return scan_.fields();
    FindCsvFields(start, mark ? 3 : 0, size, delimiter_, first_, second_, fields_);
    return fields_;
}

bool CsvReader::Next(Record* record) {
    for (;;) {
        std::size_t end = scan_.FindEnd(in_.data() + in_.begin, in_.end - in_.begin);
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

        bool continuation = inPieces_;
        if (!continuation) pieceLine_ = line_;
        record->data = start;
        record->size = size;
        record->ending = start + size;
        record->endingSize = endingSize;
        record->number = pieceLine_;
        record->tooLong = !complete && !continuation;
        record->continues = !complete;
        record->continuation = continuation;
        inPieces_ = !complete;
        in_.begin += consumed;
        if (!complete) {
            // Only quoted text holds line feeds besides the ending; the rest
            // of the record was scanned already, and the scan goes on.
            std::uint64_t lines = CountLineFeeds(start, consumed);
            scan_.Consumed(consumed, lines);
            line_ += lines;
            record->fields = NoFields();
            return true;
        }
        line_ += scan_.quotedLineFeeds() + (endingSize != 0 ? 1 : 0);
        record->fields = continuation ? NoFields() : WholeRecordFields(start, size);
        scan_.Start(0);
        return true;
    }
}

// Out of line: a third of the records of a usual table need it, and the
// path of the others stays smaller for it.
[[gnu::noinline]] CsvField CopyCsvValue(const char* data, const CsvSpan& span, char* buffer, std::size_t bufferSize,
                                        std::size_t* length) {
    using namespace byte_blocks;
    const char* from = data + span.offset;
    const char* const end = from + span.size;
    char* to = buffer;
    char* const last = buffer + bufferSize - 1;  // the terminator's place when the value fills the buffer
    // Inside quotes, quotes come in pairs: the first of each is copied, the
    // second passed over. Sixteen bytes at a time while they fit the buffer,
    // from a block that may reach past the value (what lies there does not
    // count), so a short value takes a block or two; then byte by byte.
    while (from < end && last - to >= 16) {
        const Block block = Load(from);
        std::memcpy(to, &block, sizeof block);
        const auto left = static_cast<std::size_t>(end - from);
        const unsigned quotes = span.doubledQuotes ? HighBits(reinterpret_cast<Block>(block == Splat('"'))) : 0;
        const auto beforeQuote = static_cast<std::size_t>(__builtin_ctz(quotes | 1u << 16));  // 16: none
        if (beforeQuote < left && beforeQuote < 16) {
            to += beforeQuote + 1;
            from += beforeQuote + 2;
            continue;
        }
        const std::size_t copied = left < 16 ? left : 16;
        to += copied;
        from += copied;
    }
    while (from < end && to != last) {
        const char c = *from++;
        *to++ = c;
        if (c == '"' && span.doubledQuotes) ++from;
    }
    *to = '\0';
    *length = static_cast<std::size_t>(to - buffer);
    return from < end ? CsvField::TooLong : CsvField::Found;
}

CsvField ReadCsvField(const char* data, std::size_t size, char delimiter, unsigned index, char* buffer,
                      std::size_t bufferSize, std::size_t* length) {
    CsvSpan fields[2];
    FindCsvFields(data, 0, size, delimiter, index, 0, fields);
    if (fields[0].found != CsvField::Found) return fields[0].found;
    return CopyCsvValue(data, fields[0], buffer, bufferSize, length);
}
