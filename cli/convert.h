// One coordinate through the engine, with the reason when it fails.
#pragma once

#include <cstddef>

#include "coord.h"

// The longest input the tool hands on; the engine itself takes less and
// answers the rest with "too long".
constexpr std::size_t kMaxInputBytes = 1024;

// The first six are a coordinate's; the rest belong to the simulator forms.
enum class Failure {
    None, Empty, NotANumber, OutOfRange, TooLong, ContainsNul,
    NotAPair, WordOutOfRange, NotAnInteger, IntegerOutOfRange, BeyondLatitude, BeyondLongitude
};

// The reason in words, as the messages show it.
const char* FailureText(Failure failure);

// What every input passes before it is read: not cut by its reader (tooLong),
// not empty, and free of NUL bytes, which would end the engine's C string.
Failure CheckInput(const char* text, std::size_t size, bool tooLong);

// Reads text[0..size) as a coordinate into signed degrees. The UTF-8 marks
// are mapped first.
Failure ReadCoordinate(const char* text, std::size_t size, bool tooLong, double* value);

// The five texts of value at the engine's current digits (result's digits
// field is left alone).
Failure FormatCoordinate(double value, ConversionResult* result);
