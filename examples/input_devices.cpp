// Every input device the engine reads, shown as it is used: the keys held, by name (as
// a key-binding screen would show them), the mouse, each pad's name with its sticks and
// triggers as bars (button 1 rumbles a pad that has motors), the window's size and the
// frame time. Plug pads in and pull them out while it runs. Escape or the close box ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kShownPads = 3;
constexpr int kBarWidth = 130, kBarHeight = 10;

struct Colours {
    uint32_t text, dim, bar, frame, panel;
};

struct PadNote {
    std::string text; // what the last rumble asked of the pad did: "Rumbling" or why not
};

void Text(int x, int y, const std::string& text, uint32_t colour) { DrawTextWithDefaultFont(x, y, text.c_str(), colour, 0); }

// A stick axis (-1000..1000) fills from the middle; a trigger (0..1000) from the left.
void DrawBar(int x, int y, int value, bool fromMiddle, const Colours& colours)
{
    DrawRectangle(x, y, x + kBarWidth, y + kBarHeight, colours.frame, kOutline);
    const int origin = fromMiddle ? x + kBarWidth / 2 : x;
    const int span = fromMiddle ? kBarWidth / 2 : kBarWidth;
    const int end = origin + value * span / 1000;
    if (end != origin) DrawRectangle(origin, y + 1, end, y + kBarHeight - 1, colours.bar, kFilled);
}

std::string HeldKeyNames()
{
    std::string names;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (IsKeyDown(code) == 0) continue;
        if (!names.empty()) names += ", ";
        names += GetKeyName(code);
    }
    return names.empty() ? "(none: press some keys)" : names;
}

void DrawKeysAndMouse(const Colours& colours, int wheelTotal)
{
    Text(16, 40, "Keys held: " + HeldKeyNames(), colours.text);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    const int buttons = GetMouseButtons();
    char line[160];
    std::snprintf(line, sizeof line, "Mouse: %d, %d   buttons %s%s%s   wheel %d", x, y,
                  (buttons & kMouseLeft) ? "L" : "-", (buttons & kMouseMiddle) ? "M" : "-",
                  (buttons & kMouseRight) ? "R" : "-", wheelTotal);
    Text(16, 64, line, colours.text);
    DrawRectangle(x - 4, y, x + 5, y + 1, colours.bar, kFilled); // where the engine puts the cursor
    DrawRectangle(x, y - 4, x + 1, y + 5, colours.bar, kFilled);
}

// One pad's panel: its name, its six axes as bars, and what button 1's rumble did.
void DrawPad(int pad, int top, PadNote* note, const Colours& colours)
{
    static const char* const kAxisNames[] = {"left X", "left Y", "right X", "right Y", "left trigger", "right trigger"};
    DrawRectangle(12, top, 628, top + 104, colours.panel, kFilled);
    Text(20, top + 6, "Pad " + std::to_string(pad) + ": " + GetPadName(pad), colours.text);
    for (int axis = kPadAxisLeftX; axis <= kPadAxisRightTrigger; ++axis) {
        const int column = axis % 2, row = axis / 2;
        const int x = 20 + column * 300, y = top + 28 + row * 20;
        const int value = GetPadAxis(pad, axis);
        Text(x, y - 3, std::string(kAxisNames[axis]) + " " + std::to_string(value), colours.dim);
        DrawBar(x + 150, y, value, axis < kPadAxisLeftTrigger, colours);
    }
    if ((GetPadPressed(pad) & kPadButton1) != 0)
        note->text = StartPadRumble(pad, 700, 250) == 0 ? "Rumbling" : GetLastErrorText();
    Text(20, top + 84, note->text.empty() ? "Press button 1 to rumble it" : note->text, colours.dim);
}

void DrawPads(PadNote notes[], const Colours& colours)
{
    char line[96];
    std::snprintf(line, sizeof line, "Pads plugged in: %d", GetPadCount());
    Text(16, 96, line, colours.text);
    int shown = 0;
    for (int pad = 1; pad <= 16 && shown < kShownPads; ++pad) {
        if (GetPadName(pad)[0] == '\0') continue;
        DrawPad(pad, 120 + shown * 112, &notes[pad - 1], colours);
        ++shown;
    }
    if (shown == 0) Text(32, 130, "Plug a pad in to see its sticks and triggers here.", colours.dim);
}

void DrawTiming(const Colours& colours)
{
    int width = 0, height = 0;
    GetWindowSize(&width, &height);
    char line[160];
    std::snprintf(line, sizeof line, "Frame %d us, %.1f frames a second   window %d x %d%s", GetFrameMicroseconds(),
                  GetFramesPerSecond(), width, height, IsWindowResized() ? " (resized)" : "");
    Text(16, 456, line, colours.text);
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: input devices");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    const Colours colours{GetColorCode(255, 255, 255), GetColorCode(170, 180, 200), GetColorCode(90, 200, 120),
                          GetColorCode(120, 130, 150), GetColorCode(28, 34, 52)};
    PadNote notes[16];
    int wheelTotal = 0;
    do {
        wheelTotal += GetMouseWheel();
        ClearTargetScreen();
        Text(16, 12, "Input devices: keys, mouse and pads (Escape ends)", colours.text);
        DrawKeysAndMouse(colours, wheelTotal);
        DrawPads(notes, colours);
        DrawTiming(colours);
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
