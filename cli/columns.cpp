// The one table of output columns: name, label and how each text is made, read by every writer.
#include "columns.h"

#include <cstring>

#include "coord_forms.h"

namespace {

double AngleOf(const Converted& c) { return c.angle; }
double LatitudeOf(const Converted& c) { return c.position.latitude; }
double LongitudeOf(const Converted& c) { return c.position.longitude; }

using Value = double (*)(const Converted&);

std::size_t Length(const char* written) { return written != nullptr ? std::strlen(written) : kNoText; }

template <Value value, int32_t kind>
std::size_t Notation(const Converted& c, char* text) {
    return Length(CoordFormat(value(c), kind, text, kColumnTextSize));
}

template <Value value>
std::size_t Sif48(const Converted& c, char* text) {
    return Length(CoordFormatSif48(value(c), text, kColumnTextSize));
}

template <Value value>
std::size_t Angl48(const Converted& c, char* text) {
    return Length(CoordFormatAngl48(value(c), text, kColumnTextSize));
}

// The 64-bit and 32-bit forms: hexadecimal shows a negative value's
// two's-complement bits.
template <typename T, int (*encode)(double, T*), Value value, bool hex>
std::size_t Integer(const Converted& c, char* text) {
    T encoded;
    if (!encode(value(c), &encoded)) return kNoText;
    if (hex) return Length(CoordFormatHex(static_cast<uint64_t>(encoded), sizeof(T) * 2, text, kColumnTextSize));
    return Length(CoordFormatInt64(static_cast<int64_t>(encoded), text, kColumnTextSize));
}

std::size_t AnglePlanDm(const Converted& c, char* text) {
    return Length(CoordFormatPlanDm(c.angle, c.planStyle, text, kColumnTextSize));
}

std::size_t AnglePlanDms(const Converted& c, char* text) {
    return Length(CoordFormatPlanDms(c.angle, c.planStyle, text, kColumnTextSize));
}

template <int32_t kind>
std::size_t PositionPlan(const Converted& c, char* text) {
    const CoordPosition& p = c.position;
    return Length(CoordFormatPlanPosition(p.latitude, p.longitude, p.altitudeFeet, kind, text, kColumnTextSize));
}

// The integer forms of one value: hex with its label, decimal in parentheses.
#define TAVIK_INTEGER_COLUMNS(name, label, layout, group, type, encode, value)                         \
    {name "_hex", label, layout, group, Integer<type, encode, value, true>},                           \
    {name "_dec", nullptr, layout, group, Integer<type, encode, value, false>}

constexpr Layout A = Layout::Angle;
constexpr Layout P = Layout::Position;
constexpr ColumnGroup N = ColumnGroup::Notations;
constexpr ColumnGroup F = ColumnGroup::Fsuipc;
constexpr ColumnGroup B = ColumnGroup::Bgl;
constexpr ColumnGroup L = ColumnGroup::Plan;

const Column kColumns[] = {
    {"dms", "Degrees, Minutes, Seconds:", A, N, Notation<AngleOf, CoordKindDms>},
    {"dm", "Degrees, Minutes:", A, N, Notation<AngleOf, CoordKindDm>},
    {"deg", "Degrees:", A, N, Notation<AngleOf, CoordKindDeg>},
    {"sif48", "SIF48 (Latitude):", A, N, Sif48<AngleOf>},
    {"angl48", "ANGL48 (Longitude):", A, N, Angl48<AngleOf>},
    TAVIK_INTEGER_COLUMNS("fsuipc_lat", "FSUIPC (Latitude):", A, F, int64_t, CoordFsuipcLatValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("fsuipc_lon", "FSUIPC (Longitude):", A, F, int64_t, CoordFsuipcLonValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("bgl_lat", "BGL (Latitude):", A, B, uint32_t, CoordBglLatValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("bgl_lon", "BGL (Longitude):", A, B, uint32_t, CoordBglLonValue, AngleOf),
    {"plan_dm", "Flight Plan (Minutes):", A, L, AnglePlanDm},
    {"plan_dms", "Flight Plan (Seconds):", A, L, AnglePlanDms},

    {"lat_dms", "Latitude Degrees, Minutes, Seconds:", P, N, Notation<LatitudeOf, CoordKindDms>},
    {"lat_dm", "Latitude Degrees, Minutes:", P, N, Notation<LatitudeOf, CoordKindDm>},
    {"lat_deg", "Latitude Degrees:", P, N, Notation<LatitudeOf, CoordKindDeg>},
    {"lon_dms", "Longitude Degrees, Minutes, Seconds:", P, N, Notation<LongitudeOf, CoordKindDms>},
    {"lon_dm", "Longitude Degrees, Minutes:", P, N, Notation<LongitudeOf, CoordKindDm>},
    {"lon_deg", "Longitude Degrees:", P, N, Notation<LongitudeOf, CoordKindDeg>},
    {"sif48", "SIF48 (Latitude):", P, N, Sif48<LatitudeOf>},
    {"angl48", "ANGL48 (Longitude):", P, N, Angl48<LongitudeOf>},
    TAVIK_INTEGER_COLUMNS("fsuipc_lat", "FSUIPC (Latitude):", P, F, int64_t, CoordFsuipcLatValue, LatitudeOf),
    TAVIK_INTEGER_COLUMNS("fsuipc_lon", "FSUIPC (Longitude):", P, F, int64_t, CoordFsuipcLonValue, LongitudeOf),
    TAVIK_INTEGER_COLUMNS("bgl_lat", "BGL (Latitude):", P, B, uint32_t, CoordBglLatValue, LatitudeOf),
    TAVIK_INTEGER_COLUMNS("bgl_lon", "BGL (Longitude):", P, B, uint32_t, CoordBglLonValue, LongitudeOf),
    {"plan_fs9", "Flight Plan (FS9):", P, L, PositionPlan<CoordPlanMinutes>},
    {"plan_fsx", "Flight Plan (FSX):", P, L, PositionPlan<CoordPlanSeconds>},
};

#undef TAVIK_INTEGER_COLUMNS

bool Wanted(ColumnGroup group, const FormOptions& forms) {
    switch (group) {
        case ColumnGroup::Notations: return true;
        case ColumnGroup::Fsuipc: return forms.fsuipc;
        case ColumnGroup::Bgl: return forms.bgl;
        case ColumnGroup::Plan: return forms.plan;
    }
    return false;
}

}  // namespace

ColumnSet::ColumnSet(Layout layout, const FormOptions& forms) {
    // The labels of every column of the layout set the width, so that it
    // does not change with the forms asked for.
    for (const Column& column : kColumns) {
        if (column.layout != layout) continue;
        if (column.label != nullptr && std::strlen(column.label) + 1 > labelWidth_) {
            labelWidth_ = std::strlen(column.label) + 1;
        }
        if (Wanted(column.group, forms)) columns_[count_++] = &column;
    }
}

void MakeTexts(const ColumnSet& columns, const Converted& converted, RowTexts* texts) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        texts->length[i] = columns[i].make(converted, texts->text[i]);
    }
}
