// The ways to show one converted record: for people, TSV and JSON lines, CSV fields; and the messages on failures.
#include "output.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

#include "byte_blocks.h"
#include "byte_words.h"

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

char Plain(char c) { return IsControl(static_cast<unsigned char>(c)) ? ' ' : c; }

// Not zero when a byte of word is a control byte: below 0x20 (the first such
// byte, as byte_words::Below), or 0x7F, the one byte whose low seven bits plus
// one reach the high bit.
std::uint64_t ControlBytes(std::uint64_t word) {
    using namespace byte_words;
    return ((word - kOnes * 0x20) | ((word & ~kHighBits) + kOnes)) & ~word & kHighBits;
}

// Copies size bytes to out with control bytes as blanks, byte by byte.
[[gnu::noinline]] char* CopyBlanking(const char* data, std::size_t size, char* out) {
    for (std::size_t i = 0; i < size; ++i) out[i] = Plain(data[i]);
    return out + size;
}

// Copies data (more than 16 bytes) to out with its control bytes as blanks:
// sixteen bytes at a time, the last sixteen overlapping the ones before, and
// again byte by byte where any of them is one.
[[gnu::noinline]] char* CopyPlainBlocks(const char* data, std::size_t size, char* out) {
    using byte_blocks::Block;
    Block controls{};
    auto copyBlock = [&](std::size_t i) {
        Block block = byte_blocks::Load(data + i);
        controls |= reinterpret_cast<Block>((block < byte_blocks::Splat(0x20)) | (block == byte_blocks::Splat(0x7F)));
        std::memcpy(out + i, &block, sizeof block);
    };
    for (std::size_t i = 0; i + 16 < size; i += 16) copyBlock(i);
    copyBlock(size - 16);
    return byte_blocks::HighBits(controls) == 0 ? out + size : CopyBlanking(data, size, out);
}

// Copies data to out with its control bytes as blanks: the common input of
// 8 to 16 bytes as two overlapping words, longer ones as blocks.
char* CopyPlain(const char* data, std::size_t size, char* out) {
    using namespace byte_words;
    if (size < 8) return CopyBlanking(data, size, out);
    if (size > 16) return CopyPlainBlocks(data, size, out);
    std::uint64_t first = Load(data), last = Load(data + size - 8);
    std::memcpy(out, &first, 8);
    std::memcpy(out + size - 8, &last, 8);
    return (ControlBytes(first) | ControlBytes(last)) == 0 ? out + size : CopyBlanking(data, size, out);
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

// The column's text of a converted record into text (kColumnTextSize
// bytes): its length, or kNoText for a form that cannot show it.
constexpr std::size_t kNoText = static_cast<std::size_t>(-1);

std::size_t TextOf(const Column& column, const Converted& converted, char* text) {
    const char* end = column.write(converted, text);
    return end != nullptr ? static_cast<std::size_t>(end - text) : kNoText;
}

void WriteHuman(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const Converted* converted,
                const Problem& problem, bool first) {
    if (!first) out.Put('\n');
    std::size_t width = columns.labelWidth();
    WriteLabel(out, "Input:", width);
    WritePlainInput(out, input);
    if (converted == nullptr) {
        out.Put('\n');
        WriteLabel(out, "Error:", width);
        WriteProblem(out, problem);
        out.Put('\n');
        return;
    }
    char text[kColumnTextSize];
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::size_t length = TextOf(columns[i], *converted, text);
        const char* label = columns[i].label;
        if (label == nullptr) {
            // A second form of the value before it, in parentheses.
            if (length != kNoText) {
                out.Write(" (", 2);
                out.Write(text, length);
                out.Put(')');
            }
            continue;
        }
        out.Put('\n');
        WriteLabel(out, label, width);
        if (length != kNoText) {
            out.Write(text, length);
        } else {
            out.Write(kNone, sizeof kNone - 1);
        }
    }
    out.Put('\n');
}

// Inputs up to this size are written in one piece; longer ones in pieces
// of it, so that the room asked for stays small whatever the input's length.
constexpr std::size_t kPlainPiece = 4096;

// The input written plain at out, with room for its size and "...";
// inline in the TSV row, where it is the common path.
[[gnu::always_inline]] inline char* PutPlainInput(const InputText& input, char* out) {
    out = CopyPlain(input.data, input.size, out);
    if (!input.truncated) return out;
    std::memcpy(out, "...", 3);
    return out + 3;
}

// The whole row is written in place, with one reservation for a row whose
// input is not long: the columns' texts go straight into the output, each
// after a tab.
void WriteTsv(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const Converted* converted) {
    bool inputInRow = input.size <= kPlainPiece;
    if (!inputInRow) WritePlainInput(out, input);
    char* p = out.Reserve((inputInRow ? input.size + 3 : 0) + columns.size() * (kColumnTextSize + 1) + 1);
    if (inputInRow) p = PutPlainInput(input, p);
    if (converted == nullptr) {
        std::memset(p, '\t', columns.size());
        p += columns.size();
    } else if (columns.usual() != UsualColumns::None) {
        p = PutUsualTexts(columns.usual(), *converted, '\t', p);
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) p = PutText(columns[i].write, *converted, '\t', p);
    }
    *p++ = '\n';
    out.Commit(p);
}

void WriteJson(OutputBuffer& out, const InputText& input, const ColumnSet& columns, const Converted* converted,
               const Problem& problem) {
    WriteJsonInput(out, input);
    if (converted == nullptr) {
        out.Write(",\"error\":\"");
        WriteProblem(out, problem);
        out.Put('"');
    } else {
        char text[kColumnTextSize];
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out.Write(",\"", 2);
            out.Write(columns[i].name);
            out.Write("\":", 2);
            std::size_t length = TextOf(columns[i], *converted, text);
            if (length != kNoText) {
                WriteJsonString(out, text, length);
            } else {
                out.Write("null", 4);
            }
        }
    }
    out.Write("}\n", 2);
}

// Quotes the field [text, end) where it lies when RFC 4180 asks for it, and
// returns its new end. It needs quotes when it holds the delimiter or a
// quote (the texts written here, the engine's and the columns' names, hold no
// line break); each of its quotes is doubled. The field lies in room for
// twice its size and two quotes, eight bytes at a time: up to 7 bytes past
// its end are read and do not count.
char* QuoteIfNeeded(char* text, char* end, char delimiter) {
    using namespace byte_words;
    constexpr std::size_t kMaxQuotes = 2 * kColumnTextSize;
    const char* quotes[kMaxQuotes];
    std::size_t quoteCount = 0;
    bool needed = false;
    auto size = static_cast<std::size_t>(end - text);
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = Load(text + i);
        std::uint64_t valid = FirstBytes(size - i);
        std::uint64_t quoteBits = Matches(word, '"') & valid;
        needed = needed || quoteBits != 0 || (Matches(word, static_cast<unsigned char>(delimiter)) & valid) != 0;
        for (; quoteBits != 0; quoteBits &= quoteBits - 1) {
            quotes[quoteCount++] = text + i + static_cast<std::size_t>(__builtin_ctzll(quoteBits)) / 8;
        }
    }
    if (!needed) return end;
    // From the back: each stretch between quotes moves right by the quotes
    // before it and the opening quote.
    char* to = end + quoteCount + 2;
    *--to = '"';
    const char* from = end;
    for (std::size_t k = quoteCount; k-- > 0;) {
        auto stretch = static_cast<std::size_t>(from - (quotes[k] + 1));
        to -= stretch;
        std::memmove(to, quotes[k] + 1, stretch);
        *--to = '"';
        *--to = '"';
        from = quotes[k];
    }
    auto stretch = static_cast<std::size_t>(from - text);
    to -= stretch;
    std::memmove(to, text, stretch);
    *--to = '"';
    return end + quoteCount + 2;
}

// Room for a field of up to size bytes after its delimiter, quoted, with
// the 7 bytes QuoteIfNeeded reads past its end.
constexpr std::size_t CsvFieldRoom(std::size_t size) { return 1 + 2 * size + 2 + 7; }

bool Holds(const char* bytes, char c) { return c != '\0' && std::strchr(bytes, c) != nullptr; }

// Always quoted when every text holds the delimiter or a quote (so ends in
// one), unless only some end in a quote; looked at each time when some may
// hold one of them, or any byte at all.
CsvColumn CsvColumnOf(const Column& column, char delimiter) {
    const TextBytes& bytes = column.bytes;
    const CsvColumn asItIs{false, 1, 0}, looked{true, 1, 0};
    if (bytes.any == nullptr) return looked;
    bool quoteAlways = Holds(bytes.always, '"'), quoteMaybe = Holds(bytes.any, '"');
    if ((quoteAlways || Holds(bytes.always, delimiter)) && quoteAlways == quoteMaybe) {
        return {false, 2, static_cast<unsigned char>(quoteAlways ? 2 : 1)};
    }
    return quoteMaybe || Holds(bytes.any, delimiter) ? looked : asItIs;
}

// Calls put(write, i) for each column's text writer, in order: for the
// usual sets each writer is known here and called directly, without the
// loop and the call through the table that any other set takes.
template <typename Put, const auto& writes, std::size_t... i>
[[gnu::always_inline]] inline void ForEachUsualText(Put put, std::index_sequence<i...>) {
    (put(writes[i], i), ...);
}

template <typename Put>
[[gnu::always_inline]] inline void ForEachText(const ColumnSet& columns, Put put) {
    switch (columns.usual()) {
        case UsualColumns::Angle:
            return ForEachUsualText<Put, kAngleNotations>(put, std::make_index_sequence<std::size(kAngleNotations)>());
        case UsualColumns::Position:
            return ForEachUsualText<Put, kPositionNotations>(put,
                                                              std::make_index_sequence<std::size(kPositionNotations)>());
        case UsualColumns::None: break;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) put(columns[i].write, i);
}

// The columns' fields of a converted record at p; kLooked where some column
// is looked at each time, so that a record without one tests less a column.
template <bool kLooked>
char* PutCsvFields(const CsvColumns& columns, const Converted& converted, char* p) {
    const char delimiter = columns.delimiter;
    const char opening[2] = {delimiter, '"'};
    ForEachText(columns.columns, [&](WriteText write, std::size_t i) {
        const CsvColumn& column = columns.fields[i];
        std::memcpy(p, opening, 2);
        char* textEnd = write(converted, p + column.before);
        if (textEnd == nullptr) {
            ++p;  // an empty field
        } else if (kLooked && column.check) {
            p = QuoteIfNeeded(p + 1, textEnd, delimiter);
        } else {
            std::memcpy(textEnd, "\"\"\"\"", 4);  // one store: the room allows it
            p = textEnd + column.after;
        }
    });
    return p;
}

// Copies a record's bytes to out: the usual 16 to 64 as four blocks of
// sixteen, overlapping as they must, in place of a call.
char* PutRecord(const char* data, std::size_t size, char* out) {
    using byte_blocks::Block;
    if (size - 16 > 48) {
        std::memcpy(out, data, size);
        return out + size;
    }
    const std::size_t half = size > 32 ? 16 : 0;
    const Block blocks[4] = {byte_blocks::Load(data), byte_blocks::Load(data + half),
                             byte_blocks::Load(data + size - 16 - half), byte_blocks::Load(data + size - 16)};
    std::memcpy(out, &blocks[0], 16);
    std::memcpy(out + half, &blocks[1], 16);
    std::memcpy(out + size - 16 - half, &blocks[2], 16);
    std::memcpy(out + size - 16, &blocks[3], 16);
    return out + size;
}

}  // namespace

void WritePlainInput(OutputBuffer& out, const InputText& input) {
    std::size_t done = 0;
    for (; input.size - done > kPlainPiece; done += kPlainPiece) {
        out.Commit(CopyPlain(input.data + done, kPlainPiece, out.Reserve(kPlainPiece)));
    }
    InputText last{input.data + done, input.size - done, input.truncated};
    out.Commit(PutPlainInput(last, out.Reserve(last.size + 3)));
}

void WriteJsonString(OutputBuffer& out, const char* data, std::size_t size) {
    out.Put('"');
    WriteJsonContent(out, data, size);
    out.Put('"');
}

void WriteRecord(OutputBuffer& out, OutputFormat format, const InputText& input, const ColumnSet& columns,
                 const Converted* converted, const Problem& problem, bool first) {
    switch (format) {
        case OutputFormat::Human: WriteHuman(out, input, columns, converted, problem, first); break;
        case OutputFormat::Tsv: WriteTsv(out, input, columns, converted); break;
        case OutputFormat::Json: WriteJson(out, input, columns, converted, problem); break;
        case OutputFormat::Csv: break;
    }
}

CsvColumns::CsvColumns(const ColumnSet& set, char fieldDelimiter)
    : columns(set), delimiter(fieldDelimiter), room(set.size() * CsvFieldRoom(kColumnTextSize)) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        fields[i] = CsvColumnOf(columns[i], delimiter);
        anyLooked = anyLooked || fields[i].check;
    }
}

// One reservation for the record's bytes, unless it is long, all the fields
// and the ending.
void WriteCsvRecord(OutputBuffer& out, const char* data, std::size_t size, const CsvColumns& columns,
                    const Converted* converted, const char* ending, std::size_t endingSize) {
    // A long record goes first, so that the room asked for stays small.
    std::size_t inRoom = size;
    if (size > kPlainPiece) {
        out.Write(data, size);
        inRoom = 0;
    }
    char* p = PutRecord(data, inRoom, out.Reserve(inRoom + columns.room + 2));  // and "\r\n" at most
    if (converted == nullptr) {
        std::memset(p, columns.delimiter, columns.columns.size());
        p += columns.columns.size();
    } else if (columns.anyLooked) {
        p = PutCsvFields<true>(columns, *converted, p);
    } else {
        p = PutCsvFields<false>(columns, *converted, p);
    }
    // "\n" or "\r\n", or none.
    if (endingSize != 0) {
        p[0] = ending[0];
        p[endingSize - 1] = ending[endingSize - 1];
        p += endingSize;
    }
    out.Commit(p);
}

void WriteCsvNames(OutputBuffer& out, const CsvColumns& columns) {
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const char* name = columns.columns[i].name;
        std::size_t size = std::strlen(name);
        char* p = out.Reserve(CsvFieldRoom(size));
        *p++ = columns.delimiter;
        std::memcpy(p, name, size);
        out.Commit(QuoteIfNeeded(p, p + size, columns.delimiter));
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
