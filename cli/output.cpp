// The three ways to show one converted input: for people, TSV and JSON lines.
#include "output.h"

#include <initializer_list>

#include "forms_output.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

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

void WriteJsonField(OutputBuffer& out, const char* name, const char* value) {
    out.Write(name);
    WriteJsonString(out, value, std::strlen(value));
}

void WriteJsonInput(OutputBuffer& out, const InputText& input) {
    out.Write("{\"input\":\"");
    WriteJsonContent(out, input.data, input.size);
    if (input.truncated) out.Write("...", 3);
    out.Put('"');
}

void WriteHuman(OutputBuffer& out, const InputText& input, const ConversionResult& result,
                Failure failure, bool first, const ExtraForms* extras) {
    if (!first) out.Put('\n');
    out.Write("Input:                     ");
    WritePlainInput(out, input);
    if (failure != Failure::None) {
        out.Write("\nError:                     ");
        out.Write(FailureText(failure));
        out.Put('\n');
        return;
    }
    out.Write("\nDegrees, Minutes, Seconds: ");
    out.Write(result.dmsText);
    out.Write("\nDegrees, Minutes:          ");
    out.Write(result.dmText);
    out.Write("\nDegrees:                   ");
    out.Write(result.degText);
    out.Write("\nSIF48 (Latitude):          ");
    out.Write(result.sif48Text);
    out.Write("\nANGL48 (Longitude):        ");
    out.Write(result.angl48Text);
    out.Put('\n');
    if (extras) WriteFormLines(out, *extras);
}

void WriteTsv(OutputBuffer& out, const InputText& input, const ConversionResult& result,
              Failure failure, const ExtraForms* extras) {
    WritePlainInput(out, input);
    if (failure != Failure::None) {
        out.Write("\t\t\t\t\t", 5);
        if (extras) WriteFormColumns(out, *extras, true);
        out.Put('\n');
        return;
    }
    for (const char* text : {result.dmsText, result.dmText, result.degText, result.sif48Text,
                             result.angl48Text}) {
        out.Put('\t');
        out.Write(text);
    }
    if (extras) WriteFormColumns(out, *extras, false);
    out.Put('\n');
}

void WriteJson(OutputBuffer& out, const InputText& input, const ConversionResult& result,
               Failure failure, const ExtraForms* extras) {
    WriteJsonInput(out, input);
    if (failure != Failure::None) {
        WriteJsonField(out, ",\"error\":", FailureText(failure));
    } else {
        WriteJsonField(out, ",\"dms\":", result.dmsText);
        WriteJsonField(out, ",\"dm\":", result.dmText);
        WriteJsonField(out, ",\"deg\":", result.degText);
        WriteJsonField(out, ",\"sif48\":", result.sif48Text);
        WriteJsonField(out, ",\"angl48\":", result.angl48Text);
        if (extras) WriteFormFields(out, *extras);
    }
    out.Write("}\n", 2);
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

void WriteRecord(OutputBuffer& out, OutputFormat format, const InputText& input,
                 const ConversionResult& result, Failure failure, bool first,
                 const ExtraForms* extras) {
    switch (format) {
        case OutputFormat::Human: WriteHuman(out, input, result, failure, first, extras); break;
        case OutputFormat::Tsv: WriteTsv(out, input, result, failure, extras); break;
        case OutputFormat::Json: WriteJson(out, input, result, failure, extras); break;
    }
}
