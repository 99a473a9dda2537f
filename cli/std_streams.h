// Standard input and output as raw byte streams, for the line reader and the
// output buffer.
#pragma once

#include <cstddef>

// Binary mode on Windows, so line endings pass untouched both ways.
void UseBinaryStdio();

// A ReadFunction on standard input: returns what is available, without
// waiting for a full buffer, so interactive input converts line by line.
long ReadStandardInput(void* context, char* buffer, std::size_t size);

// Whether standard input is a regular file, whose reads never wait for
// input to come.
bool StandardInputIsFile();

// WriteFunctions on standard output and standard error.
bool WriteStandardOutput(void* context, const char* data, std::size_t size);
bool WriteStandardError(void* context, const char* data, std::size_t size);
