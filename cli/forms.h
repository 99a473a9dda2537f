// The simulator forms in tavik: inputs read as one (--from), and which extra forms records carry (--fsuipc, --bgl, --plan).
#pragma once

#include <cstddef>
#include <string>

#include "convert.h"

// What --from reads each input as.
enum class InputForm { Coordinate, Sif48, Angl48, FsuipcLat, FsuipcLon, BglLat, BglLon };

// The hemisphere letters of --plan: --lat (N/S) or --lon (E/W).
enum class Axis { None, Latitude, Longitude, Conflict };

struct FormOptions {
    InputForm from = InputForm::Coordinate;
    bool fsuipc = false;
    bool bgl = false;
    bool plan = false;
    Axis axis = Axis::None;

    // Any extra form asked for: records then carry more lines, columns or fields.
    bool AnyExtra() const { return fsuipc || bgl || plan; }
};

// The form --from names; false when there is none of that name.
bool FindInputForm(const char* name, InputForm* form);

// Checks the options as a whole once all are read: --plan needs --lat or
// --lon for a single angle unless --from reads a latitude or longitude form
// (which must then not be contradicted); positions need neither. false
// with a message on a usage error.
bool SettleFormOptions(FormOptions* options, bool positions, std::string* error);

// Reads text[0..size) in a simulator form (not InputForm::Coordinate) into
// signed degrees.
Failure ReadSimulatorForm(InputForm form, const char* text, std::size_t size, bool tooLong, double* value);

