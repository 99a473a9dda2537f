// RFC 4180 records: read from a byte stream in constant memory, and their fields taken apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "read_buffer.h"
#include "record.h"

class CsvReader {
public:
    // Records longer than maxRecord bytes come in pieces of at most that
    // size; bufferSize must be larger than maxRecord.
    CsvReader(ReadFunction read, void* context, char delimiter, std::size_t bufferSize, std::size_t maxRecord);

    // The next record or piece; data stays valid until the next call. false
    // at the end of the input or after a read error.
    bool Next(Record* record);
    bool failed() const { return in_.failed(); }

private:
    // FieldStart also stands for the bytes after a closing quote, where a
    // quote doubles it.
    enum class State { FieldStart, Unquoted, Quoted };

    // Scans the pending bytes for the end of the record; its offset from
    // begin_ (the position of its LF), or npos when not found yet.
    std::size_t FindEnd();

    ReadBuffer in_;
    std::size_t maxRecord_;
    char delimiter_;
    std::size_t scanned_ = 0;  // bytes after in_.begin already scanned
    State state_ = State::FieldStart;
    bool quoted_ = false;  // the record so far has quoted text
    std::uint64_t line_ = 1;       // where the next record starts
    std::uint64_t pieceLine_ = 1;  // where the current record started
    bool inPieces_ = false;
};

enum class CsvField { Found, Missing, BadQuoting, TooLong };

// Where a field of a record lies: its value as it stands in the record,
// inside the quotes of a quoted field.
struct CsvSpan {
    CsvField found = CsvField::Missing;  // Found, Missing or BadQuoting
    const char* data = nullptr;
    std::size_t size = 0;
    bool doubledQuotes = false;  // a quoted value with "" in it, which stands for one quote
};

// Finds fields first and second (from 1; second 0 for none) of a record in
// one pass. A quoted field's doubled quotes stand for one; a quote in an
// unquoted field is ordinary text.
void FindCsvFields(const char* data, std::size_t size, char delimiter, unsigned first, unsigned second,
                   CsvSpan spans[2]);

// A found field's value, unquoted, to buffer (bufferSize bytes, terminated):
// Found, or TooLong with its first bufferSize - 1 bytes.
CsvField CopyCsvValue(const CsvSpan& span, char* buffer, std::size_t bufferSize, std::size_t* length);

// Finds field index (from 1) of a record and writes its value, unquoted,
// to buffer as CopyCsvValue does.
CsvField ReadCsvField(const char* data, std::size_t size, char delimiter, unsigned index, char* buffer,
                      std::size_t bufferSize, std::size_t* length);
