// Fuzz target: the input as a UTF-8 text, drawn with the default font and with a font of
// each type (plain, edged, anti-aliased, edged and anti-aliased, two sizes), and as the
// argument of the formatted draw, which cuts it at 2047 bytes. The engine runs headless
// (offscreen video, silent audio); the glyph caches fill and evict across inputs.
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/text.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFontTypes = 4; // bit 0 edge, bit 1 anti-aliasing
constexpr int kFramesBetweenPresents = 64;

std::array<int, 2 * kFontTypes> fonts{};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    SetLogFileEnabled(0);
    SetDoubleStartAllowed(1);
    ChangeWindowMode(1);
    if (EngineStartup() != 0) std::abort();
    // Shut down before the static records go, so the sound refill thread is joined first.
    std::atexit([] { EngineShutdown(); });
    for (int type = 0; type < kFontTypes; ++type) {
        fonts[size_t(type)] = CreateFontToHandle(nullptr, 12, -1, type, -1, 1, 0, -1, -1);
        fonts[size_t(kFontTypes + type)] = CreateFontToHandle(nullptr, 40, 9, type, -1, 3, 1, -1, -1);
        if (fonts[size_t(type)] < 0 || fonts[size_t(kFontTypes + type)] < 0) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int drawn = 0;
    // The text ends at the first zero byte, as a C string does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int x = size > 0 ? int(int8_t(data[0])) * 4 : 0;
    const uint32_t white = GetColorCode(255, 255, 255);
    const uint32_t red = GetColorCode(255, 0, 0);
    DrawTextWithDefaultFont(x, 0, text.c_str(), white, red);
    for (size_t i = 0; i < fonts.size(); ++i) DrawTextWithFont(x, 20 + 50 * int(i), text.c_str(), white, fonts[i], red);
    DrawFormattedTextWithFont(x, 440, white, fonts[0], "%s", text.c_str());
    if (++drawn % kFramesBetweenPresents == 0) {
        PresentFrame();
        ClearTargetScreen();
    }
    return 0;
}
