// Keys through SDL's event queue: which key code each physical key gives, and when a
// key's state changes.
#include "core/lifecycle.h"
#include "core/main_window.h"
#include "input_fixture.h"

namespace {

using KeyboardTest = InputEngineTest;

// A pushed event waits in SDL's queue until a pump, so reads between a push and a pump keep the
// old state, both when pressing and when releasing.
TEST_F(KeyboardTest, KeyStateChangesOnlyAcrossPumps)
{
    StartEngine();
    PushKey(SDL_SCANCODE_Z, true);
    EXPECT_EQ(IsKeyDown(kKeyZ), 0);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyZ), 1);
    PushKey(SDL_SCANCODE_Z, false);
    EXPECT_EQ(IsKeyDown(kKeyZ), 1);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyZ), 0);
}

// Down, up, then an auto-repeat down: the repeat arrives after the release and must not press the
// key again, so Space reads up.
TEST_F(KeyboardTest, AutoRepeatChangesNothing)
{
    StartEngine();
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_SPACE, true, true);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeySpace), 0);
}

TEST_F(KeyboardTest, PhysicalKeysGiveTheirKeyCodes)
{
    struct Pair {
        SDL_Scancode scancode;
        int keyCode;
    };
    // Codes are the engine's own numbers, not SDL scancodes: Z gives 44 although SDL_SCANCODE_Z is
    // 29, and the arrow keys and Delete sit above 200.
    const Pair pairs[] = {
        {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_1, 2},         {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_Q, 16},       {SDL_SCANCODE_W, 17},        {SDL_SCANCODE_R, 19},
        {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_A, 30},        {SDL_SCANCODE_S, 31},
        {SDL_SCANCODE_D, 32},       {SDL_SCANCODE_Z, 44},        {SDL_SCANCODE_X, 45},
        {SDL_SCANCODE_C, 46},       {SDL_SCANCODE_V, 47},        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},      {SDL_SCANCODE_F12, 88},      {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_4, 75},    {SDL_SCANCODE_KP_6, 77},     {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_RSHIFT, 54},  {SDL_SCANCODE_RCTRL, 157},   {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_UP, 200},     {SDL_SCANCODE_LEFT, 203},    {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},   {SDL_SCANCODE_DELETE, 211},  {SDL_SCANCODE_INTERNATIONAL2, 0x70},
        {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    };
    StartEngine();
    // Each key is released before the next one is pressed, so only one key is ever held, and
    // SCOPED_TRACE names the key in any failure.
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(SDL_GetScancodeName(pair.scancode));
        PushKey(pair.scancode, true);
        PumpAll();
        EXPECT_EQ(IsKeyDown(pair.keyCode), 1);
        PushKey(pair.scancode, false);
        PumpAll();
        EXPECT_EQ(IsKeyDown(pair.keyCode), 0);
    }
}

TEST_F(KeyboardTest, FocusLossReleasesHeldKeys)
{
    StartEngine();
    PushKey(SDL_SCANCODE_LEFT, true);
    PumpAll();
    ASSERT_EQ(IsKeyDown(kKeyLeft), 1);
    // Focus is lost and regained within one pump, with no key-up pushed, yet Left still reads
    // released and the window is active again.
    PushFocus(false);
    PushFocus(true);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyLeft), 0);
    EXPECT_EQ(CurrentWindowState().windowActive, 1);
}

TEST_F(KeyboardTest, ReadsWaitUntilTheWindowIsActive)
{
    StartEngine();
    // The window is marked inactive by hand. No pump runs, so IsKeyDown takes in the pushed focus
    // event itself, and the window is active after the read.
    HandleActivation(0);
    ASSERT_EQ(CurrentWindowState().windowActive, 0);
    PushFocus(true);
    EXPECT_EQ(IsKeyDown(kKeyLeft), 0);
    EXPECT_EQ(CurrentWindowState().windowActive, 1);
}

TEST_F(KeyboardTest, FirstReadBeforeStartupStartsInput)
{
    // The read before start-up returns 0 and starts input. Start-up and shutdown must still work
    // around it, which the key being seen and the log line after shutdown show.
    EXPECT_EQ(IsKeyDown(kKeyEscape), 0);
    StartEngine();
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyEscape), 1);
    EngineShutdown();
    EXPECT_THAT(log_.lines(), testing::Contains("入力関連の終了処理... 完了")) << log_;
}

TEST_F(KeyboardTest, InputSwitchedOffReadsNothing)
{
    // With the input slot marked skipped before start-up, keys and pads read 0 and no log line
    // holds the searched text.
    SetSubsystemSkipped(SubsystemSlot::Input, true);
    StartEngine();
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyEscape), 0);
    EXPECT_EQ(GetPadState(kPadWithKeyboard | 1), 0);
    EXPECT_THAT(log_.lines(), testing::Not(testing::Contains(testing::HasSubstr("入力関連の初期化をしました"))));
}

} // namespace
