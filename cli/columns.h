// The one table of output columns: name, label and how each text is made, read by every writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "coord_position.h"
#include "forms.h"

// What a record converted to.
struct Converted {
    double angle = 0.0;  // one angle
    CoordPosition position{};
    int32_t planStyle = Latitude;  // the hemisphere letters of an angle's plan texts
};

constexpr std::size_t kColumnTextSize = 64;
// A form that cannot show the value: an empty TSV or CSV field, JSON null.
constexpr std::size_t kNoText = static_cast<std::size_t>(-1);

// Writes a column's text into text (kColumnTextSize bytes, terminated) and
// returns its length, or kNoText.
using MakeText = std::size_t (*)(const Converted& converted, char* text);

enum class Layout { Angle, Position };
enum class ColumnGroup { Notations, Fsuipc, Bgl, Plan };

struct Column {
    const char* name;   // TSV and CSV header, JSON key
    const char* label;  // for people; null: shown in parentheses after the column before
    Layout layout;
    ColumnGroup group;
    MakeText make;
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

// The texts of one record, column by column.
struct RowTexts {
    char text[kMaxColumns][kColumnTextSize];
    std::size_t length[kMaxColumns];
};

void MakeTexts(const ColumnSet& columns, const Converted& converted, RowTexts* texts);
