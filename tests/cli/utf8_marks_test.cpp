// Tests of the UTF-8 mark mapping.
#include "utf8_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks which byte sequences MapUtf8Marks replaces, which it leaves alone, and what it returns
// when the destination is too small. Map serves the table of cases: it turns a negative size into
// "<failed>", so a failure shows up as an ordinary mismatch.
std::string Map(const std::string& text) {
    char dest[64];
    std::ptrdiff_t size = MapUtf8Marks(text.data(), text.size(), dest, sizeof dest);
    return size < 0 ? "<failed>" : std::string(dest, size);
}

TEST(Utf8Marks, MapsMarksAndKeepsEverythingElse) {
    // The literals are split after the marks because a hex escape takes in every hex digit that
    // follows: "\xB030" would be one escape, not a byte and "30".
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"N 45 30 15.5", "N 45 30 15.5"},
        {"45\xC2\xB0" "30\xE2\x80\xB2" "15\xE2\x80\xB3", "45*30'15\""},   // ° ′ ″
        {"45\xC2\xBA" "30\xE2\x80\x99" "15\xE2\x80\x9D", "45*30'15\""},   // º ’ ”
        {"\xC2\xB1" "45", "\xC2\xB1" "45"},                               // ± stays
        {"45\xE2\x80\xB4", "45\xE2\x80\xB4"},                             // ‴ stays
        {"45\xB0" "30", "45\xB0" "30"},                                   // a lone byte stays
        {"45\xC2", "45\xC2"},                                             // cut sequences stay
        {"45\xE2\x80", "45\xE2\x80"},
        {"\xE2\xC2\xB0", "\xE2*"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Map(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(Utf8Marks, FailsWhenTheMappedTextDoesNotFit) {
    const std::string text = "45\xC2\xB0";  // maps to "45*": 4 bytes with the terminator
    char dest[8];
    // The returned 3 leaves out the terminator, yet the capacity must hold it: 4 is enough, 3 is
    // not. For the same reason an empty text needs a capacity of 1.
    EXPECT_EQ(MapUtf8Marks(text.data(), text.size(), dest, 4), 3);
    EXPECT_STREQ(dest, "45*");
    EXPECT_EQ(MapUtf8Marks(text.data(), text.size(), dest, 3), -1);
    EXPECT_EQ(MapUtf8Marks("", 0, dest, 1), 0);
    EXPECT_EQ(MapUtf8Marks("", 0, dest, 0), -1);
}

}  // namespace
