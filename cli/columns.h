// The one table of output columns: name, label and how each text is made, read by every writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "coord_position.h"
#include "coord_write.h"
#include "forms.h"

// What a record converted to.
struct Converted {
    double angle = 0.0;  // one angle
    CoordPosition position{};
    int32_t planStyle = Latitude;  // the hemisphere letters of an angle's plan texts
};

// Room a column's text needs: the longest text the engine writes.
constexpr std::size_t kColumnTextSize = kCoordMaxText;

// Writes a column's text at out (room for kColumnTextSize bytes) and returns
// its end, or null for a form that cannot show the value (an empty TSV or
// CSV field, JSON null).
using WriteText = char* (*)(const Converted& converted, char* out);

enum class Layout { Angle, Position };

// What a column's texts are made of, so that a writer that escapes some
// bytes (a CSV field's delimiter and quotes) can decide once, not per text.
struct TextBytes {
    const char* any;     // every byte a text may hold, a quote only as its last; null: any byte anywhere
    const char* always;  // bytes that every text holds
};
enum class ColumnGroup { Notations, Fsuipc, Bgl, Plan };

struct Column {
    const char* name;   // TSV and CSV header, JSON key
    const char* label;  // for people; null: shown in parentheses after the column before
    Layout layout;
    ColumnGroup group;
    WriteText write;
    TextBytes bytes;
};

constexpr std::size_t kMaxColumns = 18;

namespace column_texts {

inline double AngleOf(const Converted& c) { return c.angle; }
inline double LatitudeOf(const Converted& c) { return c.position.latitude; }
inline double LongitudeOf(const Converted& c) { return c.position.longitude; }

using Value = double (*)(const Converted&);

template <Value value, char* (*write)(double, int32_t, char*)>
char* Notation(const Converted& c, char* out) {
    return write(value(c), Signed, out);
}

template <Value value, char* (*write)(double, char*)>
char* Encoding(const Converted& c, char* out) {
    return write(value(c), out);
}

}  // namespace column_texts

// The columns every record carries first, in their fixed order: the three
// notations of an angle and its two 48-bit words, or those of a position's
// halves. A set of just these is the usual one; the writers know their
// texts here, so that they can write them without a call through the table.
inline constexpr WriteText kAngleNotations[] = {
    column_texts::Notation<column_texts::AngleOf, CoordWriteDms>,
    column_texts::Notation<column_texts::AngleOf, CoordWriteDm>,
    column_texts::Notation<column_texts::AngleOf, CoordWriteDeg>,
    column_texts::Encoding<column_texts::AngleOf, CoordWriteSif48>,
    column_texts::Encoding<column_texts::AngleOf, CoordWriteAngl48>,
};
inline constexpr WriteText kPositionNotations[] = {
    column_texts::Notation<column_texts::LatitudeOf, CoordWriteDms>,
    column_texts::Notation<column_texts::LatitudeOf, CoordWriteDm>,
    column_texts::Notation<column_texts::LatitudeOf, CoordWriteDeg>,
    column_texts::Notation<column_texts::LongitudeOf, CoordWriteDms>,
    column_texts::Notation<column_texts::LongitudeOf, CoordWriteDm>,
    column_texts::Notation<column_texts::LongitudeOf, CoordWriteDeg>,
    column_texts::Encoding<column_texts::LatitudeOf, CoordWriteSif48>,
    column_texts::Encoding<column_texts::LongitudeOf, CoordWriteAngl48>,
};

// Which set of columns a ColumnSet holds: the usual ones of a layout alone,
// or any other.
enum class UsualColumns { None, Angle, Position };

// A column's text at out after the byte lead, and its end; a form that
// cannot show the value keeps the lead alone (an empty field).
char* PutText(WriteText write, const Converted& converted, char lead, char* out);

// The texts of a usual set (Angle or Position) at out, each as PutText
// writes it, in the order of its columns above: a value's three notations
// are written in one step (CoordWriteNotations). Returns the end.
char* PutUsualTexts(UsualColumns usual, const Converted& converted, char lead, char* out);

// The columns a record of one layout carries with the forms asked for, in
// their fixed order.
class ColumnSet {
public:
    ColumnSet(Layout layout, const FormOptions& forms);
    std::size_t size() const { return count_; }
    const Column& operator[](std::size_t i) const { return *columns_[i]; }
    // The labels' width for people, with the blank after the widest.
    std::size_t labelWidth() const { return labelWidth_; }
    UsualColumns usual() const { return usual_; }

private:
    template <std::size_t kCount>
    bool HoldsJust(const WriteText (&writes)[kCount]) const;

    const Column* columns_[kMaxColumns];
    std::size_t count_ = 0;
    std::size_t labelWidth_ = 0;
    UsualColumns usual_ = UsualColumns::None;
};
