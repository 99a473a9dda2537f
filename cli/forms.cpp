// The simulator forms in tavik: inputs read as one (--from), a position's extra forms (--fsuipc, --bgl, --plan).
#include "forms.h"

#include <cstring>

namespace {

struct FormName {
    const char* name;
    InputForm form;
    Axis axis;  // what the form's values are
};

const FormName kFormNames[] = {
    {"sif48", InputForm::Sif48, Axis::Latitude},
    {"angl48", InputForm::Angl48, Axis::Longitude},
    {"fsuipc-lat", InputForm::FsuipcLat, Axis::Latitude},
    {"fsuipc-lon", InputForm::FsuipcLon, Axis::Longitude},
    {"bgl-lat", InputForm::BglLat, Axis::Latitude},
    {"bgl-lon", InputForm::BglLon, Axis::Longitude},
};

const FormName* FindForm(InputForm form) {
    for (const FormName& name : kFormNames) {
        if (name.form == form) return &name;
    }
    return nullptr;
}

bool SetAxis(Axis axis, FormOptions* options, std::string* error) {
    if (options->axis != Axis::None && options->axis != axis) {
        *error = "--lat and --lon exclude each other";
        return false;
    }
    options->axis = axis;
    return true;
}

// The failure a reader's last-error code stands for.
Failure ReadFailure(Failure malformed, Failure outOfRange) {
    return CoordGetLastError() == COORD_ERROR_INVALID_PARAMETER ? outOfRange : malformed;
}

// Reads a terminated text in the form; the input checks are done.
Failure ReadForm(InputForm form, const char* text, double* value) {
    uint32_t high, low, word;
    int64_t wide;
    switch (form) {
        case InputForm::Sif48:
        case InputForm::Angl48:
            if (!CoordReadPair(text, &high, &low)) return ReadFailure(Failure::NotAPair, Failure::WordOutOfRange);
            if (form == InputForm::Angl48) {
                CoordDecodeAngl48(high, low, value);  // every pair is a longitude
                return Failure::None;
            }
            return CoordDecodeSif48(high, low, value) ? Failure::None : Failure::BeyondLatitude;
        case InputForm::FsuipcLat:
        case InputForm::FsuipcLon:
            if (!CoordReadInt64(text, &wide)) return ReadFailure(Failure::NotAnInteger, Failure::IntegerOutOfRange);
            if (form == InputForm::FsuipcLon) {
                CoordDecodeFsuipcLon(wide, value);  // every 64-bit value is a longitude
                return Failure::None;
            }
            return CoordDecodeFsuipcLat(wide, value) ? Failure::None : Failure::BeyondLatitude;
        case InputForm::BglLat:
            if (!CoordReadUInt32(text, &word)) return ReadFailure(Failure::NotAnInteger, Failure::IntegerOutOfRange);
            return CoordDecodeBglLat(word, value) ? Failure::None : Failure::BeyondLatitude;
        case InputForm::BglLon:
            if (!CoordReadUInt32(text, &word)) return ReadFailure(Failure::NotAnInteger, Failure::IntegerOutOfRange);
            return CoordDecodeBglLon(word, value) ? Failure::None : Failure::BeyondLongitude;
        case InputForm::Coordinate: break;
    }
    return Failure::NotANumber;
}

// Writes value in hexadecimal (digits wide) and decimal, or nothing when
// the encoder refused the position.
template <typename T>
void PutInteger(bool encoded, T value, int32_t hexDigits, IntegerTexts* texts) {
    texts->hex[0] = texts->decimal[0] = '\0';
    if (!encoded) return;
    // Hexadecimal shows the two's-complement bits of a negative value.
    CoordFormatHex(static_cast<uint64_t>(value), hexDigits, texts->hex, sizeof texts->hex);
    CoordFormatInt64(static_cast<int64_t>(value), texts->decimal, sizeof texts->decimal);
}

}  // namespace

int ReadFormOption(int count, const char* const* args, int i, FormOptions* options, std::string* error) {
    const char* arg = args[i];
    if (std::strcmp(arg, "--from") == 0) {
        if (i + 1 == count) {
            *error = "--from needs a form";
            return -1;
        }
        for (const FormName& name : kFormNames) {
            if (std::strcmp(args[i + 1], name.name) == 0) {
                options->from = name.form;
                return 2;
            }
        }
        *error = "--from takes sif48, angl48, fsuipc-lat, fsuipc-lon, bgl-lat or bgl-lon, not \"" +
                 std::string(args[i + 1]) + "\"";
        return -1;
    }
    if (std::strcmp(arg, "--fsuipc") == 0) {
        options->fsuipc = true;
    } else if (std::strcmp(arg, "--bgl") == 0) {
        options->bgl = true;
    } else if (std::strcmp(arg, "--plan") == 0) {
        options->plan = true;
    } else if (std::strcmp(arg, "--lat") == 0) {
        if (!SetAxis(Axis::Latitude, options, error)) return -1;
    } else if (std::strcmp(arg, "--lon") == 0) {
        if (!SetAxis(Axis::Longitude, options, error)) return -1;
    } else {
        return 0;
    }
    return 1;
}

bool SettleFormOptions(FormOptions* options, std::string* error) {
    if (!options->plan) {
        if (options->axis == Axis::None) return true;
        *error = "--lat and --lon go with --plan";
        return false;
    }
    const FormName* from = FindForm(options->from);
    if (from != nullptr) {
        if (options->axis != Axis::None && options->axis != from->axis) {
            *error = std::string("--from ") + from->name + " reads " +
                     (from->axis == Axis::Latitude ? "latitudes, not --lon" : "longitudes, not --lat");
            return false;
        }
        options->axis = from->axis;
    }
    if (options->axis == Axis::None) {
        *error = "--plan needs --lat or --lon";
        return false;
    }
    return true;
}

Failure ReadInput(InputForm form, const char* text, std::size_t size, bool tooLong, double* value) {
    if (form == InputForm::Coordinate) return ReadCoordinate(text, size, tooLong, value);
    Failure failure = CheckInput(text, size, tooLong);
    if (failure != Failure::None) return failure;
    // Arguments come without a length limit; the engine wants a C string.
    if (size > kMaxInputBytes) return Failure::TooLong;
    char terminated[kMaxInputBytes + 1];
    std::memcpy(terminated, text, size);
    terminated[size] = '\0';
    return ReadForm(form, terminated, value);
}

Failure MakeFormTexts(double value, ExtraForms* extras) {
    const FormOptions& options = extras->options;
    FormTexts& texts = extras->texts;
    if (options.plan) {
        int32_t style = options.axis == Axis::Latitude ? Latitude : Longitude;
        if (!CoordFormatPlanDm(value, style, texts.planDm, sizeof texts.planDm) ||
            !CoordFormatPlanDms(value, style, texts.planDms, sizeof texts.planDms)) {
            return style == Latitude ? Failure::BeyondLatitude : Failure::BeyondLongitude;
        }
    }
    if (options.fsuipc) {
        int64_t lat, lon;
        bool latEncoded = CoordFsuipcLatValue(value, &lat), lonEncoded = CoordFsuipcLonValue(value, &lon);
        PutInteger(latEncoded, lat, 16, &texts.fsuipcLat);
        PutInteger(lonEncoded, lon, 16, &texts.fsuipcLon);
    }
    if (options.bgl) {
        uint32_t lat, lon;
        bool latEncoded = CoordBglLatValue(value, &lat), lonEncoded = CoordBglLonValue(value, &lon);
        PutInteger(latEncoded, lat, 8, &texts.bglLat);
        PutInteger(lonEncoded, lon, 8, &texts.bglLon);
    }
    return Failure::None;
}
