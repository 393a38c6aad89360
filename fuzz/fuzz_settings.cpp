// The settings file: any text parses without harm, and what it sets survives being
// written out and read again (the game rewrites the file on every change).
#include "settings/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Settings settings;
    int firstBad = 0;
    std::string problem;
    const int bad = ParseSettings(std::string(reinterpret_cast<const char*>(data), size), &settings, &firstBad, &problem);
    if (bad > 0 && (firstBad < 1 || problem.empty())) std::abort();
    const std::string written = FormatSettings(settings);
    Settings reread;
    if (ParseSettings(written, &reread, &firstBad, &problem) != 0 || FormatSettings(reread) != written) std::abort();
    return 0;
}
