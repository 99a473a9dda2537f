// The ways to show one converted record: for people, TSV and JSON lines, CSV fields; and the messages on failures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "columns.h"
#include "convert.h"
#include "output_buffer.h"

enum class OutputFormat { Human, Tsv, Json, Csv };

// An input as it was given; truncated marks one cut by its reader, shown
// with "..." after it.
struct InputText {
    const char* data;
    std::size_t size;
    bool truncated;
};

// Writes one record of the human, TSV or JSON format: the input, then the
// columns' texts, or, when converted is null, the problem (for people and in
// JSON; a TSV row keeps its columns, empty). first suppresses the blank line
// that separates records for people.
void WriteRecord(OutputBuffer& out, OutputFormat format, const InputText& input, const ColumnSet& columns,
                 const Converted* converted, const Problem& problem, bool first);

// How a column's text becomes a CSV field, decided once for the delimiter
// from the bytes its texts can hold: as it is, always quoted (a quote can
// only be its last byte, and is doubled), or looked at each time (check).
// A field written as decided is its delimiter and opening quote, of which
// the text keeps the first `before` bytes, the text, then the closing
// quotes, of which it keeps `after`: none, the closing one, or the one that
// doubles a last quote and the closing one.
struct CsvColumn {
    bool check;
    unsigned char before;
    unsigned char after;
};

// The columns appended to CSV records.
struct CsvColumns {
    CsvColumns(const ColumnSet& columns, char delimiter);
    ColumnSet columns;
    char delimiter;
    std::size_t room;  // what the fields need at most, with the bytes read and written past a text
    CsvColumn fields[kMaxColumns];
    bool anyLooked = false;  // some column is looked at each time
};

// A CSV record's bytes (data, size) written back as they are, then the
// columns' fields, each with its delimiter before it and quoted where it
// needs it, empty when converted is null; then the record's ending ("\n",
// "\r\n" or none).
void WriteCsvRecord(OutputBuffer& out, const char* data, std::size_t size, const CsvColumns& columns,
                    const Converted* converted, const char* ending, std::size_t endingSize);

// The columns' names as fields appended to a CSV header.
void WriteCsvNames(OutputBuffer& out, const CsvColumns& columns);

// "tavik: line 3: \"45 70\": minutes or seconds of 60 or more", with ", field 2"
// after the line when field is not 0; the input is quoted up to 80 bytes.
void WriteMessage(OutputBuffer& errors, std::uint64_t line, unsigned field, const InputText& input,
                  const Problem& problem);

// The input for one line of plain text: control bytes (tabs, CR, NUL, ...)
// become blanks so a record stays one line and a TSV row keeps its columns.
void WritePlainInput(OutputBuffer& out, const InputText& input);

// data as a quoted JSON string. Valid UTF-8 is kept; a byte that is not part
// of a valid sequence is read as Latin-1 and written as \u00XX, so the output
// is always valid UTF-8.
void WriteJsonString(OutputBuffer& out, const char* data, std::size_t size);
