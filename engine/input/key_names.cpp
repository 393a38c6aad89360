// Key names both ways: one table of each named key code with the name of its kKey
// constant in words, which the build makes from <korvex/input.h> itself
// (engine/key_names.cmake), so a key named there has its name here too.
#include <korvex/input.h>

#include "core/last_error.h"

#include <array>

namespace {

struct KeyName {
    int keyCode;
    const char* name;
};

constexpr KeyName kKeyNames[] = {
#include "key_name_table.inc"
};

// The names by code; a code named twice stops the build.
constexpr std::array<const char*, kKeyCodeCount> NamesByCode()
{
    std::array<const char*, kKeyCodeCount> names{};
    for (const KeyName& key : kKeyNames) {
        if (names[size_t(key.keyCode)] != nullptr) throw "two key constants share a code";
        names[size_t(key.keyCode)] = key.name;
    }
    return names;
}

constexpr std::array<const char*, kKeyCodeCount> kNamesByCode = NamesByCode();

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    return *a == *b;
}

} // namespace

const char* GetKeyName(int keyCode)
{
    if (keyCode < 0 || keyCode >= kKeyCodeCount) {
        SetLastErrorText("GetKeyName: key code %d out of range 0..%d", keyCode, kKeyCodeCount - 1);
        return "";
    }
    const char* name = kNamesByCode[size_t(keyCode)];
    if (name != nullptr) return name;
    SetLastErrorText("GetKeyName: key code %d has no name", keyCode);
    return "";
}

int GetKeyCodeFromName(const char* name)
{
    if (name == nullptr) return SetLastErrorText("GetKeyCodeFromName: no name given");
    for (const KeyName& key : kKeyNames)
        if (SameIgnoringCase(key.name, name)) return key.keyCode;
    return SetLastErrorText("GetKeyCodeFromName: no key is named \"%.64s\"", name);
}
