// Keys and pads stay exact on every frame under a flood of other events: a pad stick
// in motion sending four reports a frame, mouse motion, and more window messages than
// one pump takes.
#include "input_fixture.h"

namespace {

using InputFloodTest = InputEngineTest;

constexpr int kFrames = 600;
constexpr int kPressFrame = 300;
constexpr int kReleaseFrame = 450;
constexpr int kButtonA = 0;

void PushMouseMotion(int x)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.xrel = 1;
    SDL_PushEvent(&event);
}

void PushWindowMoved()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MOVED;
    SDL_PushEvent(&event);
}

int QueuedEvents() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }

TEST_F(InputFloodTest, KeyAndButtonAreSeenOnTheFrameTheyChange)
{
    SDL_Joystick* pad = AttachPad();
    StartEngine();
    PumpAll();
    int lateFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int report = 0; report < 4; ++report) {
            const int sweep = ((frame * 4 + report) % 64) * 1000 - 32000;
            SDL_JoystickSetVirtualAxis(pad, 2, Sint16(sweep)); // the right stick, away from the directions
            SDL_JoystickUpdate();
            PushMouseMotion(frame + report);
        }
        PushWindowMoved();
        PushWindowMoved(); // two window messages a frame: more than one pump takes over time
        if (frame == kPressFrame) PushKey(SDL_SCANCODE_SPACE, true);
        if (frame == kReleaseFrame) PushKey(SDL_SCANCODE_SPACE, false);
        SDL_JoystickSetVirtualButton(pad, kButtonA, frame >= kPressFrame && frame < kReleaseFrame);
        PumpMessages();
        const bool held = frame >= kPressFrame && frame < kReleaseFrame;
        lateFrames += IsKeyDown(kKeySpace) != int(held);
        lateFrames += ((GetPadState(1) & kPadButton1) != 0) != held;
    }
    EXPECT_EQ(lateFrames, 0);
    EXPECT_LE(QueuedEvents(), 2 * kFrames) << "only window messages may wait in the queue";
}

TEST_F(InputFloodTest, WindowMessagesKeepTheirLimitOfFiveACall)
{
    StartEngine();
    PumpAll();
    for (int i = 0; i < 8; ++i) {
        PushWindowMoved();
        PushMouseMotion(i);
    }
    PushKey(SDL_SCANCODE_Z, true);
    PumpMessages();
    EXPECT_EQ(IsKeyDown(kKeyZ), 1);
    EXPECT_EQ(QueuedEvents(), 3);
}

} // namespace
