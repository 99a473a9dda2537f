// RFC 4180 records: read from a byte stream in constant memory, with the fields asked for found on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_blocks.h"
#include "read_buffer.h"
#include "record.h"

// One pass over a record's bytes that finds the fields asked for (first and
// second, from 1; 0 for none), and, by the record rule, the record's end.
//
// The field rule: a field that starts with a quote is quoted and runs to the
// quote that closes it (a doubled quote stands for one); unless a delimiter
// or the record's end follows that quote, the field is badly quoted and runs
// on to the next delimiter. Any other field runs to the next delimiter, a
// quote in it being text.
//
// The record rule for where a record ends, at a line feed outside quoted
// text, reads quotes as the field rule does, but lets CRs at a field's start
// or after a closing quote pass unnoticed: a quote after them still opens
// (or doubles) quoted text, where for the field rule it is text in an
// unquoted or badly quoted field. Only where that happens before the last
// field asked for do the fields have to be found again by the field rule
// alone (FindCsvFields).
class CsvScan {
public:
    CsvScan(char delimiter, unsigned first, unsigned second);

    // Starts a record at data[from] (a record's start, or the first field's).
    void Start(std::size_t from);

    // The record rule, over the bytes data[scanned(), pending): the offset of
    // the line feed that ends the record, or npos when it is not there yet
    // (the scan goes on from there on the next call, with more bytes).
    // data has 15 readable bytes after pending.
    std::size_t FindEnd(const char* data, std::size_t pending);
    // The field rule alone, over a whole record (15 readable bytes after it).
    void ScanFields(const char* data, std::size_t size);

    // Ends the record at size: false where the two rules parted before the
    // last field asked for. Then fields() are the two asked for, until the
    // next record's scan. Inline where the records are read, in csv.cpp.
    inline bool Finish(std::size_t size);
    const CsvSpan* fields() const { return fields_; }

    std::size_t scanned() const { return scanned_; }
    // The line feeds within quoted text so far.
    std::uint64_t quotedLineFeeds() const { return quotedLineFeeds_; }
    // Takes a record's first bytes away, handed on as a piece.
    void Consumed(std::size_t count, std::uint64_t lineFeeds);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    // Closed is just after the quote that closes quoted text, Returns after
    // CRs that the record rule passes over.
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, Closed, Returns };

    template <bool kRecordRule>
    std::size_t Scan(const char* data, std::size_t pending);
    std::size_t Stop(State state, std::size_t i);
    void Open(std::size_t start);
    void EndField(std::size_t end);
    CsvSpan SpanTo(std::size_t end) const;

    byte_blocks::Block delimiters_;
    char delimiter_;
    unsigned first_, second_, last_;
    State state_ = State::FieldStart;
    std::size_t scanned_ = 0;
    unsigned field_ = 1;
    std::size_t start_ = 0;    // where the field's value starts
    bool quoted_ = false;      // the field started with a quote
    std::size_t close_ = 0;    // a quoted field's closing quote, npos while open
    bool doubled_ = false;     // a quoted field holds a doubled quote
    bool parted_ = false;      // the rules parted before the last field asked for
    std::uint64_t quotedLineFeeds_ = 0;
    CsvSpan fields_[2];
};

// Finds fields first and second of a whole record by the field rule, from
// data[from] (after a byte order mark); data has 15 readable bytes after size.
void FindCsvFields(const char* data, std::size_t from, std::size_t size, char delimiter, unsigned first,
                   unsigned second, CsvSpan fields[2]);

class CsvReader {
public:
    // Records longer than maxRecord bytes come in pieces of at most that
    // size; bufferSize must be larger than maxRecord. Each whole record comes
    // with fields first and second (from 1; 0 for none) found.
    CsvReader(ReadFunction read, void* context, char delimiter, unsigned first, unsigned second,
              std::size_t bufferSize, std::size_t maxRecord);

    // The next record or piece; data stays valid until the next call. false
    // at the end of the input or after a read error.
    bool Next(Record* record);
    bool failed() const { return in_.failed(); }

private:
    const CsvSpan* NoFields();
    const CsvSpan* WholeRecordFields(const char* start, std::size_t size);

    ReadBuffer in_;
    std::size_t maxRecord_;
    char delimiter_;
    unsigned first_, second_;
    CsvScan scan_;
    CsvSpan fields_[2];  // the fields of a record handed on, where they are not the scan's
    std::uint64_t line_ = 1;       // where the next record starts
    std::uint64_t pieceLine_ = 1;  // where the current record started
    bool inPieces_ = false;
};

// A found field's value, unquoted, to buffer (bufferSize bytes, terminated):
// Found, or TooLong with its first bufferSize - 1 bytes. Up to 15 bytes
// after the value are read, as a record that a reader holds has them.
CsvField CopyCsvValue(const char* data, const CsvSpan& span, char* buffer, std::size_t bufferSize,
                      std::size_t* length);

// Finds field index (from 1) of a record (15 readable bytes after it) and
// writes its value, unquoted, to buffer as CopyCsvValue does.
CsvField ReadCsvField(const char* data, std::size_t size, char delimiter, unsigned index, char* buffer,
                      std::size_t bufferSize, std::size_t* length);
