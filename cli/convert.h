// One coordinate through the engine, with the reason when it fails.
#pragma once

#include <cstddef>

#include "coord.h"

// The longest input the tool hands on; the engine itself takes less and
// answers the rest with "too long".
constexpr std::size_t kMaxInputBytes = 1024;

enum class Failure { None, Empty, NotANumber, OutOfRange, TooLong, ContainsNul };

// The reason in words, as the messages show it.
const char* FailureText(Failure failure);

// Converts text[0..size) at the engine's current digits into the five texts
// of result (its digits field is left alone). tooLong marks a text already
// cut by its reader. The UTF-8 marks are mapped first.
Failure ConvertCoordinate(const char* text, std::size_t size, bool tooLong, ConversionResult* result);
