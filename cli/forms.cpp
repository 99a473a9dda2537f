// The simulator forms in tavik: inputs read as one (--from), and which extra forms records carry (--fsuipc, --bgl, --plan).
#include "forms.h"

#include <cstring>

#include "coord_forms.h"

namespace {

// One row ties a form's spelling on the command line to its enumerator and its axis. The table is
// searched both ways: by name in FindInputForm, by enumerator in FindForm.
struct FormName {
    const char* name;
    InputForm form;
    Axis axis;  // what the form's values are
};

// InputForm::Coordinate has no row, so no name here selects it and FindForm answers null for it.
const FormName kFormNames[] = {
    {"sif48", InputForm::Sif48, Axis::Latitude},
    {"angl48", InputForm::Angl48, Axis::Longitude},
    {"fsuipc-lat", InputForm::FsuipcLat, Axis::Latitude},
    {"fsuipc-lon", InputForm::FsuipcLon, Axis::Longitude},
    {"bgl-lat", InputForm::BglLat, Axis::Latitude},
    {"bgl-lon", InputForm::BglLon, Axis::Longitude},
};

// The result points into the static table, so it stays valid and nobody frees it. Null means the
// form fixes no axis.
const FormName* FindForm(InputForm form) {
    for (const FormName& name : kFormNames) {
        if (name.form == form) return &name;
    }
    return nullptr;
}

// The failure a reader's last-error code stands for.
Failure ReadFailure(Failure malformed, Failure outOfRange) {
    // Call this straight after the read that failed, before another engine call can replace the
    // code. Any code but the invalid-parameter one counts as malformed text.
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
            // The text was a good pair by now, so a refusal here concerns the decoded value and
            // the last-error code is not consulted.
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
        // ValueReader sends ordinary coordinates to ReadAngle instead; one that came here would
        // leave value unset and fail as NotANumber.
        case InputForm::Coordinate: break;
    }
    return Failure::NotANumber;
}

}  // namespace

bool FindInputForm(const char* name, InputForm* form) {
    for (const FormName& formName : kFormNames) {
        // The match is exact and case-sensitive: "bgl-lat" is found, "BGL-LAT" is not, and then
        // form keeps its old value.
        if (std::strcmp(name, formName.name) == 0) {
            *form = formName.form;
            return true;
        }
    }
    return false;
}

// Run this before a converter is made, since ValueReader copies the axis when constructed. On
// false, error holds the message and options are unchanged.
bool SettleFormOptions(FormOptions* options, bool positions, std::string* error) {
    if (positions) {
        if (options->axis == Axis::None) return true;
        *error = "--lat and --lon are for single angles; positions have both halves";
        return false;
    }
    const FormName* from = FindForm(options->from);
    if (from != nullptr) {
        // Naming the axis the form already has is allowed: sif48 with --lat passes, sif48 with
        // --lon fails.
        if (options->axis != Axis::None && options->axis != from->axis) {
            *error = std::string("--from ") + from->name + " reads " +
                     (from->axis == Axis::Latitude ? "latitudes, not --lon" : "longitudes, not --lat");
            return false;
        }
        options->axis = from->axis;
    }
    // This check follows the axis taken from the form, so --from angl48 --plan passes without
    // --lon.
    if (options->plan && options->axis == Axis::None) {
        *error = "--plan needs --lat or --lon";
        return false;
    }
    return true;
}

Failure ReadSimulatorForm(InputForm form, const char* text, std::size_t size, bool tooLong, double* value) {
    Failure failure = CheckInput(text, size, tooLong);
    if (failure != Failure::None) return failure;
    // Arguments come without a length limit; the engine wants a C string.
    if (size > kMaxInputBytes) return Failure::TooLong;
    // A text of exactly 1024 bytes still fits, with its terminator at index 1024.
    char terminated[kMaxInputBytes + 1];
    std::memcpy(terminated, text, size);
    terminated[size] = '\0';
    return ReadForm(form, terminated, value);
}

