// Splitting UTF-8 text into character codes, whatever bytes arrive.
#include "text/fonts.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const char* text;
    // -1 splits up to the terminator; a larger count still stops there, as the case of 40 over "A"
    // shows, and a smaller one cuts the text, even inside a sequence.
    int length;
    std::vector<uint16_t> codes;
};

// Each bad byte sequence becomes 0xFFFD, and splitting goes on after it.
const SplitCase kCases[] = {
    {"ascii", "AB", -1, {0x41, 0x42}},
    {"three bytes", "攻", -1, {0x653B}},
    {"full-width space", "\xE3\x80\x80", -1, {0x3000}},
    {"two bytes", "\xC3\xA9", -1, {0xE9}},
    {"cut sequence", "\xE6\x94", -1, {0xFFFD, 0xFFFD}},
    {"cut by the length", "攻A", 2, {0xFFFD, 0xFFFD}},
    {"length stops early", "AB", 1, {0x41}},
    {"length beyond the terminator", "A", 40, {0x41}},
    {"invalid lead byte", "\xFF" "A", -1, {0xFFFD, 0x41}},
    {"overlong", "\xC0\x80", -1, {0xFFFD, 0xFFFD}},
    {"overlong three bytes", "\xE0\x80\xAF", -1, {0xFFFD}},
    {"surrogate", "\xED\xA0\x80", -1, {0xFFFD}},
    {"beyond the first plane", "\xF0\x9F\x98\x80" "A", -1, {0xFFFD, 0x41}},
    {"continuation byte alone", "\x80", -1, {0xFFFD}},
    {"line feed", "A\nB", -1, {0x41, 0x0A, 0x42}},
};

TEST(TextCharactersTest, SplitsEveryByteSequenceWithinItsBounds)
{
    for (const SplitCase& c : kCases) {
        // Seeded with stale codes, so a pass also shows that the call replaces the vector's
        // contents instead of appending to them.
        std::vector<uint16_t> codes{1, 2, 3};
        SplitCharacters(c.text, c.length, &codes);
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

} // namespace
