// The three record converters: a single angle a record, a whole position a record, and CSV records with fields to convert.
#include "converters.h"

#include "columns.h"
#include "convert.h"
#include "csv.h"
#include "output.h"

namespace {

Reading ReadingOf(const Options& options) {
    Reading reading;
    reading.lenient = options.lenient;
    reading.axis = options.forms.axis == Axis::Latitude    ? CoordAxisLatitude
                   : options.forms.axis == Axis::Longitude ? CoordAxisLongitude
                                                           : CoordAxisAny;
    reading.longitudeFirst = options.longitudeFirst;
    return reading;
}

// Reads an input text as the options say: an angle, a simulator value or a
// position.
class ValueReader {
public:
    explicit ValueReader(const Options& options)
        : reading_(ReadingOf(options)),
          from_(options.forms.from),
          layout_(options.pairs || options.secondField != 0 ? Layout::Position : Layout::Angle) {
        converted_.planStyle = options.forms.axis == Axis::Longitude ? Longitude : Latitude;
    }

    Layout layout() const { return layout_; }
    const Converted& converted() const { return converted_; }

    Problem Read(const char* text, std::size_t size, bool tooLong) {
        if (layout_ == Layout::Position) return ReadPosition(reading_, text, size, tooLong, &converted_.position);
        if (from_ != InputForm::Coordinate) return {ReadSimulatorForm(from_, text, size, tooLong, &converted_.angle)};
        return {ReadAngle(reading_, text, size, tooLong, &converted_.angle)};
    }

    Problem Read(const char* latitude, std::size_t latitudeSize, const char* longitude, std::size_t longitudeSize) {
        return ReadHalves(reading_, latitude, latitudeSize, longitude, longitudeSize, &converted_.position);
    }

    bool ReadInPlace(const char* latitude, std::size_t latitudeSize, const char* longitude,
                     std::size_t longitudeSize) {
        return ReadHalvesInPlace(reading_, latitude, latitudeSize, longitude, longitudeSize, &converted_.position);
    }

private:
    Reading reading_;
    InputForm from_;
    Layout layout_;
    Converted converted_;
};

// One angle or one position a record, shown for people, as TSV or as JSON.
class WholeRecordConverter : public RecordConverter {
public:
    explicit WholeRecordConverter(const Options& options)
        : reader_(options), columns_(reader_.layout(), options.forms), format_(options.format) {}

    bool Convert(const Record& record, OutputBuffer& out, OutputBuffer& messages) override {
        InputText input{record.data, record.size, record.tooLong};
        Problem problem = reader_.Read(record.data, record.size, record.tooLong);
        bool converted = problem.failure == Failure::None;
        WriteRecord(out, format_, input, columns_, converted ? &reader_.converted() : nullptr, problem,
                    record.number == 1);
        if (!converted) WriteMessage(messages, record.number, 0, input, problem);
        return converted;
    }

private:
    ValueReader reader_;
    ColumnSet columns_;
    OutputFormat format_;
};

// CSV records written back unchanged, with the columns of their angle or
// position appended.
class CsvConverter : public RecordConverter {
public:
    explicit CsvConverter(const Options& options)
        : reader_(options),
          columns_(ColumnSet(reader_.layout(), options.forms), options.delimiter),
          field_(options.field),
          secondField_(options.secondField),
          header_(options.header) {}

    // A record too long for the reader goes through in pieces, unconverted:
    // its first says so, its last gets the empty fields.
    bool Convert(const Record& record, OutputBuffer& out, OutputBuffer& messages) override {
        if (record.continues) return PassPiece(record, out, messages);
        const bool whole = !record.tooLong && !record.continuation;
        if (whole && header_ && record.number == 1) {
            out.Write(record.data, record.size);
            WriteCsvNames(out, columns_);
            out.Write(record.ending, record.endingSize);
            return true;
        }
        bool converted = whole && ConvertFields(record, messages);
        WriteCsvRecord(out, record.data, record.size, columns_, converted ? &reader_.converted() : nullptr,
                       record.ending, record.endingSize);
        return converted || !whole;
    }

private:
    // A field's value as the reader takes it: where it lies in the record,
    // or, with its doubled quotes made single, in a buffer of the converter.
    struct FieldValue {
        const char* data = nullptr;
        std::size_t size = 0;
    };
    using Unquoted = char[kMaxInputBytes + 1];

    // The field's value, or the failure that keeps it from being read; a
    // value too long keeps its first bytes, for the message to quote.
    static Failure ValueOf(const Record& record, const CsvSpan& span, Unquoted& unquoted, FieldValue* value) {
        switch (span.found) {
            case CsvField::Found: break;
            case CsvField::Missing: return Failure::MissingField;
            default: return Failure::BadQuoting;
        }
        if (span.doubledQuotes) {
            std::size_t size;  // apart from value, which then stays in registers
            const CsvField copied = CopyCsvValue(record.data, span, unquoted, sizeof unquoted, &size);
            *value = {unquoted, size};
            return copied == CsvField::Found ? Failure::None : Failure::TooLong;
        }
        value->data = record.data + span.offset;
        if (span.size > kMaxInputBytes) {
            value->size = kMaxInputBytes;
            return Failure::TooLong;
        }
        value->size = span.size;
        return Failure::None;
    }

    // A piece of a record too long for the reader, but its last.
    bool PassPiece(const Record& record, OutputBuffer& out, OutputBuffer& messages) const {
        out.Write(record.data, record.size);
        if (!record.tooLong) return true;
        WriteMessage(messages, record.number, 0, {record.data, record.size, true}, {Failure::RecordTooLong});
        return false;  // its last piece ends it
    }

    // The reader found the fields asked for: record.fields.
    bool ConvertFields(const Record& record, OutputBuffer& messages) {
        return ReadHalvesInPlace(record) || ConvertFieldsFully(record, messages);
    }

    // The usual record: a position's two fields, found and read strictly
    // where they lie (or unquoted). False for anything else, which the whole
    // path reads again: so nothing is kept across the reading. The second
    // field's value is found first: so found, it stays in registers across
    // the first half's reading, where the other order stores it to memory.
    bool ReadHalvesInPlace(const Record& record) {
        FieldValue first, second;
        return secondField_ != 0 && ValueOf(record, record.fields[1], secondText_, &second) == Failure::None &&
               ValueOf(record, record.fields[0], firstText_, &first) == Failure::None &&
               reader_.ReadInPlace(first.data, first.size, second.data, second.size);
    }

    // Every other record: the values, the reading that names a failure, and
    // the message for it.
    [[gnu::noinline]] bool ConvertFieldsFully(const Record& record, OutputBuffer& messages) {
        const CsvSpan* spans = record.fields;
        FieldValue first, second;
        unsigned failedField = field_;
        Problem problem{ValueOf(record, spans[0], firstText_, &first)};
        if (problem.failure == Failure::None && secondField_ != 0) {
            failedField = secondField_;
            problem.failure = ValueOf(record, spans[1], secondText_, &second);
            if (problem.failure == Failure::None) {
                problem = reader_.Read(first.data, first.size, second.data, second.size);
                failedField = problem.part == CoordPartLongitude ? secondField_ : field_;
            }
        } else if (problem.failure == Failure::None) {
            problem = reader_.Read(first.data, first.size, false);
        }
        if (problem.failure == Failure::None) return true;
        Report(record.number, failedField, problem, failedField == field_ ? first : second, messages);
        return false;
    }

    // Kept out of the path of the records that convert.
    [[gnu::noinline]] void Report(std::uint64_t line, unsigned failedField, Problem problem, FieldValue quoted,
                                  OutputBuffer& messages) const {
        bool found = problem.failure != Failure::MissingField && problem.failure != Failure::BadQuoting;
        // Both halves name their own field: the part needs no word of its own.
        if (secondField_ != 0) problem.part = CoordPartWhole;
        WriteMessage(messages, line, failedField, {quoted.data, found ? quoted.size : 0, false}, problem);
    }

    ValueReader reader_;
    CsvColumns columns_;
    unsigned field_;
    unsigned secondField_;
    bool header_;
    Unquoted firstText_, secondText_;
};

}  // namespace

std::unique_ptr<RecordConverter> MakeConverter(const Options& options) {
    if (options.format == OutputFormat::Csv) return std::make_unique<CsvConverter>(options);
    return std::make_unique<WholeRecordConverter>(options);
}
