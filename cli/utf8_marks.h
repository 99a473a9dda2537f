// Maps the UTF-8 degree, minute and second marks onto the engine's ASCII marks.
#pragma once

#include <cstddef>

// Copies text[0..size) into dest, replacing "°" and "º" by "*", "′" and "’"
// by "'", "″" and "”" by the double quotation mark, and terminates it. Every
// other byte is copied unchanged. Returns the mapped length, or -1 when the
// text and its terminator do not fit destSize bytes (dest is then not a
// complete text). Allocates nothing.
std::ptrdiff_t MapUtf8Marks(const char* text, std::size_t size, char* dest, std::size_t destSize);
