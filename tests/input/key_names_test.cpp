// Key names both ways: the names of a key-binding screen, letter case ignored, every
// named code back to itself, and every key the keyboard reports named.
#include <korvex/core.h>
#include <korvex/input.h>
#include "platform/sdl/sdl_key_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyNamesTest, NamesAndCodesGoBothWays)
{
    // Each pair is checked both ways. Names may hold spaces, as in "Page Up" and "Numpad Enter",
    // and digit keys are named by the digit alone.
    struct Case {
        int keyCode;
        const char* name;
    } cases[] = {
        {kKeyZ, "Z"},
        {kKeySpace, "Space"},
        {kKeyLeft, "Left"},
        {kKeyF12, "F12"},
        {kKeyNumPadEnter, "Numpad Enter"},
        {kKeyReturn, "Return"},
        {kKey1, "1"},
        {kKeyEscape, "Escape"},
        {kKeyPageUp, "Page Up"},
        {kKeyLeftControl, "Left Control"},
        {kKeyNumPad7, "Numpad 7"},
        {kKeyNumLock, "Num Lock"},
        {kKeyIntlBackslash, "Intl Backslash"},
        {kKeyF13, "F13"},
        {kKeySleep, "Sleep"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetKeyName(c.keyCode), c.name) << c.keyCode;
        EXPECT_EQ(GetKeyCodeFromName(c.name), c.keyCode) << c.name;
    }
}

// Only letter case is forgiven: the unknown-name cases below show that "Space " with a trailing
// space and "NumPadEnter" without its space both fail.
TEST(KeyNamesTest, LetterCaseIsIgnored)
{
    EXPECT_EQ(GetKeyCodeFromName("numpad enter"), kKeyNumPadEnter);
    EXPECT_EQ(GetKeyCodeFromName("SPACE"), kKeySpace);
    EXPECT_EQ(GetKeyCodeFromName("z"), kKeyZ);
    EXPECT_EQ(GetKeyCodeFromName("f12"), kKeyF12);
}

TEST(KeyNamesTest, EveryNamedCodeComesBackFromItsName)
{
    int named = 0;
    // Every code from 0 up to kKeyCodeCount that has a non-empty name must map back to itself;
    // codes without a name are skipped, not failed.
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const std::string name = GetKeyName(code);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(GetKeyCodeFromName(name.c_str()), code) << name;
    }
    // The count ties the name table to the constants, so a name added or lost changes it.
    EXPECT_EQ(named, 124); // every kKey constant of input.h
}

TEST(KeyNamesTest, EveryKeyTheKeyboardReportsHasAName)
{
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = SdlScancodeToKeyCode(SDL_Scancode(scancode));
        // A scancode the engine turns into code 0 gives no key of its own and needs no name.
        if (code == 0) continue;
        EXPECT_STRNE(GetKeyName(code), "") << "scancode " << scancode << ", key code " << code;
    }
}

TEST(KeyNamesTest, UnknownNamesAndCodesSayWhy)
{
    struct Case {
        int keyCode;
        const char* errorText;
    } codes[] = {
        {0, "GetKeyName: key code 0 has no name"},
        {99, "GetKeyName: key code 99 has no name"},
        {256, "GetKeyName: key code 256 out of range 0..255"},
        {-1, "GetKeyName: key code -1 out of range 0..255"},
    };
    // Failure gives an empty name, and the text tells an unnamed code inside 0..255, such as 0 or
    // 99, apart from one outside that range.
    for (const Case& c : codes) {
        EXPECT_STREQ(GetKeyName(c.keyCode), "");
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
    }
    struct NameCase {
        const char* name;
        const char* errorText;
    } names[] = {
        {"Hyper", "GetKeyCodeFromName: no key is named \"Hyper\""},
        {"", "GetKeyCodeFromName: no key is named \"\""},
        {"Space ", "GetKeyCodeFromName: no key is named \"Space \""},
        {"NumPadEnter", "GetKeyCodeFromName: no key is named \"NumPadEnter\""},
        {nullptr, "GetKeyCodeFromName: no name given"},
    };
    // Unknown names give -1, and a null name gets a text of its own instead of being quoted.
    for (const NameCase& c : names) {
        EXPECT_EQ(GetKeyCodeFromName(c.name), -1);
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
    }
}

} // namespace
