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

// The columns a record of one layout carries with the forms asked for, in
// their fixed order.
class ColumnSet {
public:
    ColumnSet(Layout layout, const FormOptions& forms);
    std::size_t size() const { return count_; }
    const Column& operator[](std::size_t i) const { return *columns_[i]; }
    // The labels' width for people, with the blank after the widest.
    std::size_t labelWidth() const { return labelWidth_; }

private:
    const Column* columns_[kMaxColumns];
    std::size_t count_ = 0;
    std::size_t labelWidth_ = 0;
};
