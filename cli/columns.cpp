// The one table of output columns: name, label and how each text is made, read by every writer.
#include "columns.h"

#include <cstring>

#include "coord_forms.h"
#include "coord_write.h"

namespace {

using column_texts::AngleOf;
using column_texts::LatitudeOf;
using column_texts::LongitudeOf;
using column_texts::Value;

// The 64-bit and 32-bit forms: hexadecimal shows a negative value's
// two's-complement bits.
template <typename T, int (*encode)(double, T*), Value value, bool hex>
char* Integer(const Converted& c, char* out) {
    T encoded;
    // A value the form cannot hold gives null before anything is written at out, which the writers
    // show as an empty field or JSON null.
    if (!encode(value(c), &encoded)) return nullptr;
    // The digit count follows the type: 8 for uint32_t, 16 for int64_t. In decimal the same
    // uint32_t widens without a sign, so 0x80000000 reads 2147483648, not a negative number.
    if (hex) return CoordWriteHex(static_cast<uint64_t>(encoded), sizeof(T) * 2, out);
    return CoordWriteInt64(static_cast<int64_t>(encoded), out);
}

template <char* (*write)(double, int32_t, char*)>
char* AnglePlan(const Converted& c, char* out) {
    // The hemisphere letters come from the record's planStyle, while the notation columns pass
    // Signed whatever the record says.
    return write(c.angle, c.planStyle, out);
}

template <int32_t kind>
char* PositionPlan(const Converted& c, char* out) {
    // One text holds both halves and the altitude. The kind is a template argument because a
    // WriteText takes no more than the record and the output, so each kind needs a function of its
    // own.
    const CoordPosition& p = c.position;
    return CoordWritePlanPosition(p.latitude, p.longitude, p.altitudeFeet, kind, out);
}

// The bytes of each kind of text: a notation's sign (or hemisphere letter),
// digits and marks, the seconds mark ending every DMS text; a word pair
// "0004D2996h, 0C1ADh"; an integer in hex or decimal. The flight plan texts
// hold commas, quotes and UTF-8 marks: any byte.
constexpr TextBytes kNotation{"+-NSEW0123456789.*' ", ""};
// The quote stands in both lists: a CSV writer knows from the second that every DMS text holds
// one, and from the first that it comes last.
constexpr TextBytes kDms{"+-NSEW0123456789.*' \"", "\""};
constexpr TextBytes kPair{"0123456789ABCDEFh, ", "h, "};
constexpr TextBytes kHex{"0123456789ABCDEFx", "0x"};
// No byte is common to all decimal texts: the minus sign appears for negative values alone.
constexpr TextBytes kDecimal{"-0123456789", ""};
constexpr TextBytes kPlan{nullptr, ""};

// The integer forms of one value: hex with its label, decimal in parentheses.
#define TAVIK_INTEGER_COLUMNS(name, label, layout, group, type, encode, value)                         \
    {name "_hex", label, layout, group, Integer<type, encode, value, true>, kHex},                     \
    {name "_dec", nullptr, layout, group, Integer<type, encode, value, false>, kDecimal}

constexpr Layout A = Layout::Angle;
constexpr Layout P = Layout::Position;
constexpr ColumnGroup N = ColumnGroup::Notations;
constexpr ColumnGroup F = ColumnGroup::Fsuipc;
constexpr ColumnGroup B = ColumnGroup::Bgl;
constexpr ColumnGroup L = ColumnGroup::Plan;

// Rows of one layout come out in this order, and a row without a label must follow the one it is
// shown behind. The notation rows take their functions from the shared arrays, in the same order,
// since the usual sets are recognized by comparing those pointers. With every form on, Position
// fills 8 + 8 + 2 = 18 columns, which is kMaxColumns; one more row there needs that constant
// raised.
const Column kColumns[] = {
    {"dms", "Degrees, Minutes, Seconds:", A, N, kAngleNotations[0], kDms},
    {"dm", "Degrees, Minutes:", A, N, kAngleNotations[1], kNotation},
    {"deg", "Degrees:", A, N, kAngleNotations[2], kNotation},
    {"sif48", "SIF48 (Latitude):", A, N, kAngleNotations[3], kPair},
    {"angl48", "ANGL48 (Longitude):", A, N, kAngleNotations[4], kPair},
    TAVIK_INTEGER_COLUMNS("fsuipc_lat", "FSUIPC (Latitude):", A, F, int64_t, CoordFsuipcLatValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("fsuipc_lon", "FSUIPC (Longitude):", A, F, int64_t, CoordFsuipcLonValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("bgl_lat", "BGL (Latitude):", A, B, uint32_t, CoordBglLatValue, AngleOf),
    TAVIK_INTEGER_COLUMNS("bgl_lon", "BGL (Longitude):", A, B, uint32_t, CoordBglLonValue, AngleOf),
    {"plan_dm", "Flight Plan (Minutes):", A, L, AnglePlan<CoordWritePlanDm>, kPlan},
    {"plan_dms", "Flight Plan (Seconds):", A, L, AnglePlan<CoordWritePlanDms>, kPlan},

    {"lat_dms", "Latitude Degrees, Minutes, Seconds:", P, N, kPositionNotations[0], kDms},
    {"lat_dm", "Latitude Degrees, Minutes:", P, N, kPositionNotations[1], kNotation},
    {"lat_deg", "Latitude Degrees:", P, N, kPositionNotations[2], kNotation},
    {"lon_dms", "Longitude Degrees, Minutes, Seconds:", P, N, kPositionNotations[3], kDms},
    {"lon_dm", "Longitude Degrees, Minutes:", P, N, kPositionNotations[4], kNotation},
    {"lon_deg", "Longitude Degrees:", P, N, kPositionNotations[5], kNotation},
    {"sif48", "SIF48 (Latitude):", P, N, kPositionNotations[6], kPair},
    {"angl48", "ANGL48 (Longitude):", P, N, kPositionNotations[7], kPair},
    TAVIK_INTEGER_COLUMNS("fsuipc_lat", "FSUIPC (Latitude):", P, F, int64_t, CoordFsuipcLatValue, LatitudeOf),
    TAVIK_INTEGER_COLUMNS("fsuipc_lon", "FSUIPC (Longitude):", P, F, int64_t, CoordFsuipcLonValue, LongitudeOf),
    TAVIK_INTEGER_COLUMNS("bgl_lat", "BGL (Latitude):", P, B, uint32_t, CoordBglLatValue, LatitudeOf),
    TAVIK_INTEGER_COLUMNS("bgl_lon", "BGL (Longitude):", P, B, uint32_t, CoordBglLonValue, LongitudeOf),
    {"plan_fs9", "Flight Plan (FS9):", P, L, PositionPlan<CoordPlanMinutes>, kPlan},
    {"plan_fsx", "Flight Plan (FSX):", P, L, PositionPlan<CoordPlanSeconds>, kPlan},
};

#undef TAVIK_INTEGER_COLUMNS

// The notations are in every set whatever the options, so a set with no extra form holds them
// alone.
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
        // The extra one is the blank after the label: the widest of Position has 36 characters and
        // gives 37. Decimal columns have no label and are passed over.
        if (column.label != nullptr && std::strlen(column.label) + 1 > labelWidth_) {
            labelWidth_ = std::strlen(column.label) + 1;
        }
        // The set keeps pointers into the static table, so they stay valid for the whole run.
        if (Wanted(column.group, forms)) columns_[count_++] = &column;
    }
    // This must follow the loop, since it compares the columns gathered there. An angle set with
    // the FSUIPC forms has 5 + 4 = 9 columns, matches neither array and stays None.
    if (HoldsJust(kAngleNotations)) usual_ = UsualColumns::Angle;
    if (HoldsJust(kPositionNotations)) usual_ = UsualColumns::Position;
}

char* PutText(WriteText write, const Converted& converted, char lead, char* out) {
    *out++ = lead;
    char* end = write(converted, out);
    // On null the end is the place just after the lead, so in TSV a lone tab remains and the later
    // columns keep their positions. The room at out must cover the lead as well as the text.
    return end != nullptr ? end : out;
}

char* PutUsualTexts(UsualColumns usual, const Converted& converted, char lead, char* out) {
    // Any value but Angle takes the position path below, so a caller has to rule out None first.
    if (usual == UsualColumns::Angle) {
        // This one call writes the texts of entries 0 to 2, each after its own lead, so the word
        // pairs go on from entry 3.
        out = CoordWriteNotations(converted.angle, Signed, lead, out);
        out = PutText(kAngleNotations[3], converted, lead, out);
        return PutText(kAngleNotations[4], converted, lead, out);
    }
    // Latitude comes before longitude to match entries 0 to 2 and 3 to 5; swapping the calls would
    // put values under the wrong headers.
    out = CoordWriteNotations(converted.position.latitude, Signed, lead, out);
    out = CoordWriteNotations(converted.position.longitude, Signed, lead, out);
    out = PutText(kPositionNotations[6], converted, lead, out);
    return PutText(kPositionNotations[7], converted, lead, out);
}

template <std::size_t kCount>
bool ColumnSet::HoldsJust(const WriteText (&writes)[kCount]) const {
    // The count is compared first because entries of columns_ from count_ on are never set, and
    // the loop must not read them.
    if (count_ != kCount) return false;
    for (std::size_t i = 0; i < kCount; ++i) {
        // The order counts too: the same functions in another order are not the usual set, as
        // PutUsualTexts writes one fixed order.
        if (columns_[i]->write != writes[i]) return false;
    }
    return true;
}
