// The parser's rules written out plainly: the oracle of the normalize and parse fuzz targets.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace model {

inline bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The parameter is unsigned because 0xB0 held in a signed char would be negative and never match.
inline bool IsSeparator(unsigned char c) {
    return c == ':' || c == '*' || c == '\'' || c == '"' || c == 0xB0 || IsWhitespace(c);
}

inline char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Knows capitals only, so letters must go through Upper first. 0 means not a hemisphere letter.
inline int32_t Hemisphere(char c) { return c == 'N' || c == 'E' ? 1 : c == 'S' || c == 'W' ? -1 : 0; }

struct Normalized {
    int32_t sign;
    std::string text;
};

// The last sign given wins. "-5 30n" starts with sign -1, then the N sets it to 1 and turns into a
// blank that is trimmed, which leaves {1, "5 30"}.
inline Normalized Normalize(const std::string& input) {
    std::size_t i = 0;
    while (i < input.size() && IsWhitespace(input[i])) ++i;
    int32_t sign = 1;
    if (i < input.size()) {
        char first = Upper(input[i]);
        if (first == '-') {
            sign = -1;
            ++i;
        } else if (Hemisphere(first) != 0) {
            sign = Hemisphere(first);
            ++i;
        }
    }
    while (i < input.size() && IsWhitespace(input[i])) ++i;
    std::string text;
    for (; i < input.size(); ++i) {
        char c = Upper(input[i]);
        // Letters count anywhere, so "1E5" is no exponent: it becomes "1 5" with sign 1.
        if (Hemisphere(c) != 0) {
            sign = Hemisphere(c);
            c = ' ';
        } else if (IsSeparator(c)) {
            c = ' ';
        }
        // A first blank is kept because text is still empty: "N:5" gives " 5".
        if (c == ' ' && !text.empty() && text.back() == ' ') continue;
        text += c;
    }
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
    return {sign, text};
}

struct Parsed {
    int result;
    double value;
    uint32_t error;  // 0: left as it was
};

// The "%lf" reading of a field without exponents, hex and inf/nan: the
// longest prefix of the form [+-] digits [. digits] with at least one digit,
// converted by strtod (correctly rounded in the C locale).
inline bool ReadNumber(const std::string& field, double* value) {
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i, ++digits;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i, ++digits;
    }
    // "5." and ".5" pass, while "." or "+" alone fails and leaves *value alone.
    if (digits == 0) return false;
    *value = std::strtod(field.substr(0, i).c_str(), nullptr);
    return true;
}

// The order of the tests decides which error is reported. Empty text succeeds before the limit is
// looked at, and the length test uses the raw text. At most 259 characters remain, so no field can
// overflow a double.
inline Parsed Parse(const std::string& text, double maxDegrees) {
    constexpr uint32_t kNotEnoughMemory = 8, kInvalidData = 13, kInvalidParameter = 87;
    if (text.empty()) return {1, 0.0, 0};
    if (text.size() >= 260) return {0, 0.0, kNotEnoughMemory};
    const Normalized normalized = Normalize(text);
    std::vector<std::string> fields;
    std::size_t i = 0;
    // Whatever follows the third field is ignored, even if it is not a number.
    while (fields.size() < 3) {
        while (i < normalized.text.size() && normalized.text[i] == ' ') ++i;
        if (i == normalized.text.size()) break;
        std::size_t end = normalized.text.find(' ', i);
        if (end == std::string::npos) end = normalized.text.size();
        fields.push_back(normalized.text.substr(i, end - i));
        i = end;
    }
    if (fields.empty()) return {0, 0.0, kInvalidData};
    // Fields not given count as zero.
    double values[3] = {0.0, 0.0, 0.0};
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (!ReadNumber(fields[f], &values[f])) return {0, 0.0, kInvalidData};
    }
    const double degrees = values[0], minutes = values[1], seconds = values[2];
    // Both 60 and maxDegrees itself are allowed. A NaN limit refuses no degrees, as comparing with
    // it is false.
    if (degrees < 0.0 || degrees > maxDegrees || minutes < 0.0 || minutes > 60.0 || seconds < 0.0 ||
        seconds > 60.0) {
        return {0, 0.0, kInvalidParameter};
    }
    // Results are compared bit for bit, so regrouping these operations could break the match. "10
    // 30 36" gives about 0.01 + 0.5, then 10.51.
    const double fraction = seconds * 0.0002777777777777778 + minutes * 0.016666666666666666;
    // Multiplying by the sign turns "-0" into negative zero, which the comparison tells from zero.
    return {1, (fraction + degrees) * normalized.sign, 0};
}

}  // namespace model
