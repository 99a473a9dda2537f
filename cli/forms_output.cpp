// The extra forms of a record in each output format: lines for people, TSV columns, JSON fields.
#include "forms_output.h"

#include <cstring>

#include "output.h"

namespace {

// One integer form with its labels in each format.
struct IntegerForm {
    // Padding keeps the values in one column with the lines written before these.
    const char* line;   // label for people, padded like the five
    // Both JSON names carry their leading comma, quotes and colon, so only the value has to be
    // appended.
    const char* hexField;
    const char* decimalField;
    const IntegerTexts* texts;
};

// The integer forms the options ask for, in the fixed order; returns how many.
int IntegerForms(const ExtraForms& extras, IntegerForm (&forms)[4]) {
    // Also the index of the next free slot. With both groups it ends at 4, the size of the array;
    // with neither it stays 0. Slots from count on are left uninitialised, so callers must stop at
    // the returned count.
    int count = 0;
    if (extras.options.fsuipc) {
        // Each entry points into extras instead of copying its texts, so the array must not
        // outlive extras.
        forms[count++] = {"FSUIPC (Latitude):         ", ",\"fsuipc_lat_hex\":", ",\"fsuipc_lat_dec\":",
                          &extras.texts.fsuipcLat};
        forms[count++] = {"FSUIPC (Longitude):        ", ",\"fsuipc_lon_hex\":", ",\"fsuipc_lon_dec\":",
                          &extras.texts.fsuipcLon};
    }
    if (extras.options.bgl) {
        forms[count++] = {"BGL (Latitude):            ", ",\"bgl_lat_hex\":", ",\"bgl_lat_dec\":",
                          &extras.texts.bglLat};
        forms[count++] = {"BGL (Longitude):           ", ",\"bgl_lon_hex\":", ",\"bgl_lon_dec\":",
                          &extras.texts.bglLon};
    }
    return count;
}

// An empty text becomes a bare null, any other a quoted string. field brings its own comma, so the
// object must already hold a field.
void WriteJsonText(OutputBuffer& out, const char* field, const char* text) {
    out.Write(field);
    if (*text == '\0') {
        out.Write("null", 4);
    } else {
        WriteJsonString(out, text, std::strlen(text));
    }
}

}  // namespace

void WriteFormLines(OutputBuffer& out, const ExtraForms& extras) {
    IntegerForm forms[4];
    int count = IntegerForms(extras, forms);
    for (int i = 0; i < count; ++i) {
        out.Write(forms[i].line);
        // An empty hex text stands for the whole form; the decimal text is not looked at.
        if (forms[i].texts->hex[0] == '\0') {
            out.Write("none (beyond 90 degrees)\n");
            continue;
        }
        out.Write(forms[i].texts->hex);
        out.Write(" (");
        out.Write(forms[i].texts->decimal);
        out.Write(")\n");
    }
    if (extras.options.plan) {
        out.Write("Flight Plan (Minutes):     ");
        out.Write(extras.texts.planDm);
        out.Write("\nFlight Plan (Seconds):     ");
        out.Write(extras.texts.planDms);
        out.Put('\n');
    }
}

// Tabs are written even when failed is set, so each row keeps its number of columns: --fsuipc with
// --plan gives 4 + 2 = 6 either way.
void WriteFormColumns(OutputBuffer& out, const ExtraForms& extras, bool failed) {
    IntegerForm forms[4];
    int count = IntegerForms(extras, forms);
    for (int i = 0; i < count; ++i) {
        out.Put('\t');
        if (!failed) out.Write(forms[i].texts->hex);
        out.Put('\t');
        if (!failed) out.Write(forms[i].texts->decimal);
    }
    if (extras.options.plan) {
        out.Put('\t');
        if (!failed) out.Write(extras.texts.planDm);
        out.Put('\t');
        if (!failed) out.Write(extras.texts.planDms);
    }
}

void WriteFormFields(OutputBuffer& out, const ExtraForms& extras) {
    IntegerForm forms[4];
    int count = IntegerForms(extras, forms);
    for (int i = 0; i < count; ++i) {
        WriteJsonText(out, forms[i].hexField, forms[i].texts->hex);
        WriteJsonText(out, forms[i].decimalField, forms[i].texts->decimal);
    }
    if (extras.options.plan) {
        WriteJsonText(out, ",\"plan_dm\":", extras.texts.planDm);
        WriteJsonText(out, ",\"plan_dms\":", extras.texts.planDms);
    }
}
