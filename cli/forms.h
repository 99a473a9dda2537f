// The simulator forms in tavik: inputs read as one (--from), a position's extra forms (--fsuipc, --bgl, --plan).
#pragma once

#include <cstddef>
#include <string>

#include "convert.h"
#include "coord_forms.h"

// What --from reads each input as.
enum class InputForm { Coordinate, Sif48, Angl48, FsuipcLat, FsuipcLon, BglLat, BglLon };

// The hemisphere letters of --plan: --lat (N/S) or --lon (E/W).
enum class Axis { None, Latitude, Longitude };

struct FormOptions {
    InputForm from = InputForm::Coordinate;
    bool fsuipc = false;
    bool bgl = false;
    bool plan = false;
    Axis axis = Axis::None;

    // Any extra form asked for: records then carry more lines, columns or fields.
    bool AnyExtra() const { return fsuipc || bgl || plan; }
};

// Reads the form option at args[i] (of count): the number of arguments it
// takes, 0 when args[i] is no form option, -1 with a message in *error on a
// usage error.
int ReadFormOption(int count, const char* const* args, int i, FormOptions* options, std::string* error);

// Checks the options as a whole once all are read: --lat and --lon go with
// --plan, which needs one of them unless --from reads a latitude or longitude
// form (which must then not be contradicted). false with a message on a
// usage error.
bool SettleFormOptions(FormOptions* options, std::string* error);

// Reads text[0..size) as form says into signed degrees.
Failure ReadInput(InputForm form, const char* text, std::size_t size, bool tooLong, double* value);

// A 64-bit or 32-bit form in hexadecimal and decimal; both empty when the
// form cannot show the position (a latitude beyond 90 degrees).
struct IntegerTexts {
    char hex[24];
    char decimal[24];
};

// The extra texts of one position, those the options ask for.
struct FormTexts {
    IntegerTexts fsuipcLat, fsuipcLon, bglLat, bglLon;
    char planDm[kCoordPlanTextSize];
    char planDms[kCoordPlanTextSize];
};

// What a record carries beyond the five texts.
struct ExtraForms {
    FormOptions options;
    FormTexts texts;
};

// Fills extras->texts for value. Fails only when --plan cannot write it: a
// value beyond 90 degrees given as a latitude.
Failure MakeFormTexts(double value, ExtraForms* extras);
