// Mouse state. Like the keys, the mouse changes for the game only across PumpMessages
// calls: events are gathered as they come and taken into the frame's state at each
// pump, the cursor mapped through the same letterbox the present shows the screen in.
#include "input/mouse.h"

#include <korvex/input.h>
#include "platform/platform_window.h"

namespace {

constexpr int kButtonBits[] = {kMouseLeft, kMouseRight, kMouseMiddle}; // by kMouseButton* index

struct MouseEvents {
    int windowX = 0, windowY = 0;
    bool moved = false;
    int held = 0;
    int wentDown = 0; // since the last refresh
    int wentUp = 0;
    int wheel = 0;
};

MouseEvents events;
MouseFrame frame;

int ButtonBit(int button) { return button >= 0 && button < 3 ? kButtonBits[button] : 0; }

} // namespace

void MouseReset()
{
    events = MouseEvents{};
    frame = MouseFrame{};
}

void MouseReleaseButtons()
{
    events.held = events.wentDown = events.wentUp = events.wheel = 0;
    frame.held = frame.pressed = frame.released = frame.wheel = 0;
}

void MouseTakeEvent(const InputDeviceEvent& event)
{
    const int bit = ButtonBit(event.value);
    switch (event.kind) {
    case InputDeviceEventKind::MouseMoved:
        events.windowX = event.x;
        events.windowY = event.y;
        events.moved = true;
        return;
    case InputDeviceEventKind::MouseButtonDown:
        if ((events.held & bit) == 0) events.wentDown |= bit;
        events.held |= bit;
        return;
    case InputDeviceEventKind::MouseButtonUp:
        if ((events.held & bit) != 0) events.wentUp |= bit;
        events.held &= ~bit;
        return;
    case InputDeviceEventKind::MouseWheel: events.wheel += event.value; return;
    default: return;
    }
}

void MouseRefresh(int screenWidth, int screenHeight)
{
    const int before = frame.held;
    frame.held = events.held;
    frame.pressed = (frame.held & ~before) | events.wentDown;
    frame.released = (before & ~frame.held) | events.wentUp;
    frame.wheel = events.wheel;
    // Mapped afresh each time, so the cursor follows a window that changed its size.
    if (events.moved) PlatformWindowPointToPicture(events.windowX, events.windowY, screenWidth, screenHeight, &frame.x, &frame.y);
    events.wentDown = events.wentUp = events.wheel = 0;
}

const MouseFrame& CurrentMouseFrame() { return frame; }
