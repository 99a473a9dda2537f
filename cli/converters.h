// The three record converters: a single angle a record, a whole position a record, and CSV records with fields to convert.
#pragma once

#include <memory>

#include "options.h"
#include "record.h"

// The converter the options ask for. A converter keeps the texts of the
// record it converts: each thread needs its own.
std::unique_ptr<RecordConverter> MakeConverter(const Options& options);
