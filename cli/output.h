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

// The fields appended to a CSV record, each with its delimiter before it
// and quoted where it needs it; empty when converted is null.
void WriteCsvFields(OutputBuffer& out, char delimiter, const ColumnSet& columns, const Converted* converted);

// The columns' names as fields appended to a CSV header.
void WriteCsvNames(OutputBuffer& out, char delimiter, const ColumnSet& columns);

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
