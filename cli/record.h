// One record of the input and what turns it into output: the one path every input takes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output_buffer.h"

enum class CsvField : unsigned char { Found, Missing, BadQuoting, TooLong };

// Where a field of a CSV record lies, from the record's first byte: its
// value as it stands in the record, inside the quotes of a quoted field.
struct CsvSpan {
    CsvField found = CsvField::Missing;  // Found, Missing or BadQuoting
    bool doubledQuotes = false;  // a quoted value with "" in it, which stands for one quote
    std::size_t offset = 0;
    std::size_t size = 0;
};

// A record as its reader found it: a line (without its ending) or a CSV
// record (with its ending kept apart, to be written back).
struct Record {
    const char* data;
    std::size_t size;
    const char* ending;  // "\n", "\r\n" or "" (a last record without one)
    std::size_t endingSize;
    std::uint64_t number;  // the line it starts on, or the argument's place
    // The record was longer than its reader's limit: a line reader hands on
    // its first bytes only; a CSV reader hands it on in pieces, the first
    // with tooLong and continues, the later ones with continuation.
    bool tooLong;
    bool continues;
    bool continuation;
    // A whole CSV record's two fields that its converter asked the reader
    // for, valid as long as data; null for a line.
    const CsvSpan* fields;
};

class RecordConverter {
public:
    virtual ~RecordConverter() = default;
    // Writes the record's output to out and a message for each failure to
    // messages; false when something in it failed.
    virtual bool Convert(const Record& record, OutputBuffer& out, OutputBuffer& messages) = 0;
};

// A line or an argument as a record.
inline Record LineRecord(const char* data, std::size_t size, std::uint64_t number, bool tooLong) {
    return {data, size, "", 0, number, tooLong, false, false, nullptr};
}
