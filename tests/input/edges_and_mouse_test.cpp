// Pressed and released edges across frames for keys, mouse buttons and pad buttons,
// the wheel, and the cursor mapped through the window's letterbox, all through SDL's
// event queue and virtual joysticks. One PumpMessages is one frame.
#include "platform/sdl/sdl_event_sink.h"
#include "input_fixture.h"

#include <functional>

namespace {

// These helpers push synthetic mouse events onto SDL's queue; the engine only sees them at the
// next PumpMessages.
class EdgesAndMouseTest : public InputEngineTest {
protected:
    static void PushMouseButton(Uint8 button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // An ASSERT in a void helper ends only the helper, not the test; SDL_PushEvent returns 1
        // when the event was queued.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushWheel(int notches)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        // The normal direction keeps the sign of y as given: positive notches stay positive.
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
};

// What one device reads as: held, pressed and released, each 0 or 1.
struct Device {
    const char* name;
    // set changes what the device holds; down, pressed and released read it back after a frame.
    std::function<void(bool down)> set;
    std::function<int()> down, pressed, released;
    bool seesTaps; // events, not polling: a press and release within one frame counts
};

// Each device runs the frames table in order, so each frame's expectation depends on the state the
// previous frames left.
TEST_F(EdgesAndMouseTest, PressedAndReleasedLastOneFrame)
{
    StartEngine();
    SDL_Joystick* pad = AttachPad();
    // Drains the events from start-up and the pad attach, so frame 1 sees only its own press.
    PumpAll();
    const Device devices[] = {
        {"key Z", [](bool down) { PushKey(SDL_SCANCODE_Z, down); }, [] { return IsKeyDown(kKeyZ); },
         [] { return IsKeyPressed(kKeyZ); }, [] { return IsKeyReleased(kKeyZ); }, true},
        {"left mouse button", [](bool down) { PushMouseButton(SDL_BUTTON_LEFT, down); },
         [] { return GetMouseButtons() == kMouseLeft ? 1 : 0; },
         [] { return GetMouseButtonsPressed() == kMouseLeft ? 1 : 0; },
         [] { return GetMouseButtonsReleased() == kMouseLeft ? 1 : 0; }, true},
        {"pad button 1", [pad](bool down) { SDL_JoystickSetVirtualButton(pad, 0, down ? 1 : 0); },
         [] { return GetPadState(1) == kPadButton1 ? 1 : 0; }, [] { return GetPadPressed(1) == kPadButton1 ? 1 : 0; },
         [] { return GetPadReleased(1) == kPadButton1 ? 1 : 0; }, false},
        {"Z through pad 1's keys", [](bool down) { PushKey(SDL_SCANCODE_Z, down); },
         [] { return GetPadState(1 + kPadWithKeyboard) == kPadButton1 ? 1 : 0; },
         [] { return GetPadPressed(1 + kPadWithKeyboard) == kPadButton1 ? 1 : 0; },
         [] { return GetPadReleased(1 + kPadWithKeyboard) == kPadButton1 ? 1 : 0; }, false},
    };
    // A Tap presses and releases before one pump: that frame reads not held, yet both pressed and
    // released read 1.
    enum Action { Press, Nothing, Release, Tap };
    struct Frame {
        Action action;
        int down, pressed, released;
    } frames[] = {
        {Press, 1, 1, 0}, {Nothing, 1, 0, 0}, {Release, 0, 0, 1}, {Nothing, 0, 0, 0}, {Tap, 0, 1, 1}, {Nothing, 0, 0, 0},
    };
    for (const Device& device : devices) {
        int number = 0;
        for (const Frame& frame : frames) {
            // The pad button and the keys read through pad 1 are polled, so a press released
            // within the same frame is never seen; their Tap frames are skipped.
            if (frame.action == Tap && !device.seesTaps) continue;
            if (frame.action == Press || frame.action == Tap) device.set(true);
            if (frame.action == Release || frame.action == Tap) device.set(false);
            PumpMessages();
            // number counts only the frames actually run, so a device that skips Tap labels its
            // last frame 5.
            SCOPED_TRACE(std::string(device.name) + ", frame " + std::to_string(++number));
            EXPECT_EQ(device.down(), frame.down);
            EXPECT_EQ(device.pressed(), frame.pressed);
            EXPECT_EQ(device.released(), frame.released);
        }
    }
}

// Two wheel events in one frame add up (2 + 1 = 3); the next frame's -1 replaces that sum instead
// of adding to it; a frame with no wheel events reads 0.
TEST_F(EdgesAndMouseTest, WheelNotchesCountForOneFrame)
{
    StartEngine();
    PumpAll();
    PushWheel(2);
    PushWheel(1);
    PumpMessages();
    EXPECT_EQ(GetMouseWheel(), 3);
    PushWheel(-1);
    PumpMessages();
    EXPECT_EQ(GetMouseWheel(), -1);
    PumpMessages();
    EXPECT_EQ(GetMouseWheel(), 0);
}

// The 640 x 480 screen in windows of other shapes: scaled to fit, centred, with bars.
TEST_F(EdgesAndMouseTest, CursorIsMappedThroughTheLetterbox)
{
    StartEngine();
    struct Case {
        int windowWidth, windowHeight;
        int windowX, windowY;
        int screenX, screenY;
    } cases[] = {
        {640, 480, 100, 50, 100, 50},     // the screen's own size
        {640, 480, 639, 479, 639, 479},
        {1280, 720, 160, 0, 0, 0},        // 960 x 720 between bars 160 wide
        {1280, 720, 1119, 719, 639, 479},
        {1280, 720, 640, 360, 320, 240},
        {1280, 720, 100, 360, -40, 240},  // on the left bar
        {1280, 720, 1200, 0, 693, 0},     // on the right bar
        {800, 1000, 400, 500, 320, 240},  // 800 x 600 between bars 200 high
        {800, 1000, 0, 200, 0, 0},
        {800, 1000, 0, 100, 0, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                     std::to_string(c.windowX) + "," + std::to_string(c.windowY));
        // The checks on 681–682 require the drawable to match the window size exactly, so window
        // coordinates are drawable pixels.
        SDL_SetWindowSize(SdlMainWindow(), c.windowWidth, c.windowHeight);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(SdlMainWindow(), &width, &height);
        ASSERT_EQ(width, c.windowWidth);
        ASSERT_EQ(height, c.windowHeight);
        PushCursorAt(c.windowX, c.windowY);
        PumpAll();
        int x = -1, y = -1;
        EXPECT_EQ(GetMousePosition(&x, &y), 0);
        EXPECT_EQ(x, c.screenX);
        EXPECT_EQ(y, c.screenY);
    }
}

} // namespace
