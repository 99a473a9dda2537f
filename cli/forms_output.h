// The extra forms of a record in each output format: lines for people, TSV columns, JSON fields.
#pragma once

#include "forms.h"
#include "output_buffer.h"

// Lines after the five texts, each ending in a line feed.
void WriteFormLines(OutputBuffer& out, const ExtraForms& extras);

// Columns after the five texts, each with its leading tab, in a fixed order:
// FSUIPC latitude hex and decimal, FSUIPC longitude hex and decimal, the same
// four for BGL, then the plan's minutes and seconds texts; only the groups
// asked for. failed writes the same columns empty.
void WriteFormColumns(OutputBuffer& out, const ExtraForms& extras, bool failed);

// Fields after the five texts, each with its leading comma, in the columns'
// order; a form that cannot show the position is null.
void WriteFormFields(OutputBuffer& out, const ExtraForms& extras);
