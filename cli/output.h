// The three ways to show one converted input: for people, TSV and JSON lines.
#pragma once

#include <cstddef>

#include "convert.h"
#include "forms.h"
#include "output_buffer.h"

enum class OutputFormat { Human, Tsv, Json };

// An input as it was given; truncated marks one cut by its reader, shown
// with "..." after it.
struct InputText {
    const char* data;
    std::size_t size;
    bool truncated;
};

// Writes one record: the five texts of result, or the failure's reason when
// failure is not None (result is then not read). first suppresses the blank
// line that separates records for people. extras, when not null, adds the
// extra forms after the five (only their options are read on a failure, for
// the TSV row's empty columns).
void WriteRecord(OutputBuffer& out, OutputFormat format, const InputText& input,
                 const ConversionResult& result, Failure failure, bool first,
                 const ExtraForms* extras = nullptr);

// The input for one line of plain text: control bytes (tabs, CR, NUL, ...)
// become blanks so a record stays one line and a TSV row keeps its columns.
void WritePlainInput(OutputBuffer& out, const InputText& input);

// data as a quoted JSON string. Valid UTF-8 is kept; a byte that is not part
// of a valid sequence is read as Latin-1 and written as \u00XX, so the output
// is always valid UTF-8.
void WriteJsonString(OutputBuffer& out, const char* data, std::size_t size);
