// The ways to show one converted record: for people, TSV and JSON lines, CSV fields; and the messages on failures.
#include "output.h"

#include <algorithm>
#include <charconv>

namespace {

const char kHexDigits[] = "0123456789abcdef";
// Messages quote at most this much of an input, so each stays one short line.
constexpr std::size_t kMaxQuoted = 80;
const char kNone[] = "none (beyond 90 degrees)";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at s (at most n bytes), or 0.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t n) {
    unsigned char lead = s[0];
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (n < length || s[1] < low || s[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(s[i])) return 0;
    }
    return length;
}

void WriteJsonEscape(OutputBuffer& out, unsigned char c) {
    char escape[6] = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 15]};
    out.Write(escape, sizeof escape);
}

// The escaped text of a JSON string, without its quotes.
void WriteJsonContent(OutputBuffer& out, const char* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size;) {
        unsigned char c = bytes[i];
        if (c == '"' || c == '\\') {
            out.Put('\\');
            out.Put(static_cast<char>(c));
        } else if (c == '\n') {
            out.Write("\\n", 2);
        } else if (c == '\r') {
            out.Write("\\r", 2);
        } else if (c == '\t') {
            out.Write("\\t", 2);
        } else if (IsControl(c)) {
            WriteJsonEscape(out, c);
        } else if (c >= 0x80) {
            std::size_t length = Utf8SequenceLength(bytes + i, size - i);
            if (length == 0) {
                WriteJsonEscape(out, c);
            } else {
                out.Write(data + i, length);
                i += length;
                continue;
            }
        } else {
            out.Put(static_cast<char>(c));
        }
        ++i;
    }
}

void WriteJsonInput(OutputBuffer& out, const InputText& input) {
    out.Write("{\"input\":\"");
    WriteJsonContent(out, input.data, input.size);
    if (input.truncated) out.Write("...", 3);
    out.Put('"');
}

// "latitude: " before the reason when the problem lies in one part of a position.
void WriteProblem(OutputBuffer& out, const Problem& problem) {
    static const char* const kParts[] = {"", "latitude: ", "longitude: ", "altitude: "};
    out.Write(kParts[problem.part]);
    out.Write(FailureText(problem.failure));
}

void WriteLabel(OutputBuffer& out, const char* label, std::size_t width) {
    std::size_t length = std::strlen(label);
    out.Write(label, length);
    for (; length < width; ++length) out.Put(' ');
}

bool HasText(const RowTexts& texts, std::size_t i) { return texts.length[i] != kNoText; }

void WriteHuman(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const RowTexts* texts,
                const Problem& problem, bool first) {
    if (!first) out.Put('\n');
    std::size_t width = columns.labelWidth();
    WriteLabel(out, "Input:", width);
    WritePlainInput(out, input);
    if (texts == nullptr) {
        out.Put('\n');
        WriteLabel(out, "Error:", width);
        WriteProblem(out, problem);
        out.Put('\n');
        return;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const char* label = columns[i].label;
        if (label == nullptr) {
            // A second form of the value before it, in parentheses.
            if (HasText(*texts, i)) {
                out.Write(" (", 2);
                out.Write(texts->text[i], texts->length[i]);
                out.Put(')');
            }
            continue;
        }
        out.Put('\n');
        WriteLabel(out, label, width);
        if (HasText(*texts, i)) {
            out.Write(texts->text[i], texts->length[i]);
        } else {
            out.Write(kNone, sizeof kNone - 1);
        }
    }
    out.Put('\n');
}

void WriteTsv(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const RowTexts* texts) {
    WritePlainInput(out, input);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out.Put('\t');
        if (texts != nullptr && HasText(*texts, i)) out.Write(texts->text[i], texts->length[i]);
    }
    out.Put('\n');
}

void WriteJson(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const RowTexts* texts,
               const Problem& problem) {
    WriteJsonInput(out, input);
    if (texts == nullptr) {
        out.Write(",\"error\":\"");
        WriteProblem(out, problem);
        out.Put('"');
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out.Write(",\"", 2);
            out.Write(columns[i].name);
            out.Write("\":", 2);
            if (HasText(*texts, i)) {
                WriteJsonString(out, texts->text[i], texts->length[i]);
            } else {
                out.Write("null", 4);
            }
        }
    }
    out.Write("}\n", 2);
}

// A field as RFC 4180 writes it: quoted, with its quotes doubled, when it
// holds the delimiter, a quote or a line break.
void WriteCsvField(OutputBuffer& out, char delimiter, const char* text, std::size_t size) {
    out.Put(delimiter);
    bool quote = false;
    for (std::size_t i = 0; i < size && !quote; ++i) {
        char c = text[i];
        quote = c == delimiter || c == '"' || c == '\r' || c == '\n';
    }
    if (!quote) {
        out.Write(text, size);
        return;
    }
    out.Put('"');
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] == '"') out.Put('"');
        out.Put(text[i]);
    }
    out.Put('"');
}

}  // namespace

void WritePlainInput(OutputBuffer& out, const InputText& input) {
    // Runs of ordinary bytes go out in one piece.
    std::size_t start = 0;
    for (std::size_t i = 0; i < input.size; ++i) {
        if (IsControl(static_cast<unsigned char>(input.data[i]))) {
            out.Write(input.data + start, i - start);
            out.Put(' ');
            start = i + 1;
        }
    }
    out.Write(input.data + start, input.size - start);
    if (input.truncated) out.Write("...", 3);
}

void WriteJsonString(OutputBuffer& out, const char* data, std::size_t size) {
    out.Put('"');
    WriteJsonContent(out, data, size);
    out.Put('"');
}

void WriteRecord(OutputBuffer& out, OutputFormat format, const InputText& input, const ColumnSet& columns,
                 const RowTexts* texts, const Problem& problem, bool first) {
    switch (format) {
        case OutputFormat::Human: WriteHuman(out, input, columns, texts, problem, first); break;
        case OutputFormat::Tsv: WriteTsv(out, input, columns, texts); break;
        case OutputFormat::Json: WriteJson(out, input, columns, texts, problem); break;
        case OutputFormat::Csv: break;
    }
}

void WriteCsvFields(OutputBuffer& out, char delimiter, const ColumnSet& columns, const RowTexts* texts) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        bool shown = texts != nullptr && HasText(*texts, i);
        WriteCsvField(out, delimiter, shown ? texts->text[i] : "", shown ? texts->length[i] : 0);
    }
}

void WriteCsvNames(OutputBuffer& out, char delimiter, const ColumnSet& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        WriteCsvField(out, delimiter, columns[i].name, std::strlen(columns[i].name));
    }
}

void WriteMessage(OutputBuffer& errors, std::uint64_t line, unsigned field, const InputText& input,
                  const Problem& problem) {
    char number[24];
    errors.Write("tavik: line ");
    errors.Write(number, std::to_chars(number, number + sizeof number, line).ptr - number);
    if (field != 0) {
        errors.Write(", field ");
        errors.Write(number, std::to_chars(number, number + sizeof number, field).ptr - number);
    }
    errors.Write(": \"");
    WritePlainInput(errors, {input.data, std::min(input.size, kMaxQuoted), input.truncated || input.size > kMaxQuoted});
    errors.Write("\": ");
    WriteProblem(errors, problem);
    errors.Put('\n');
}
