// CString formatting.
#include "afx_string.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

// Formats into the string in two passes, one to measure the text and one to write it, so the
// result has no fixed length limit.
void CString::Format(LPCTSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // Measuring uses up its argument list, so it gets a copy and args stays fresh for the second
  // pass.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (length < 0) {
    m_str.clear();
  } else {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
    m_str.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
}
