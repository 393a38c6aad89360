// Pads plugged in before or after start-up, and pulled out while held.
#include "input_fixture.h"

namespace {

using PadHotPlugTest = InputEngineTest;

// Indices in SDL's automatic layout: A is button 0 and Start is button 6, and they read as
// kPadButton1 and kPadPause.
constexpr int kButtonA = 0;
constexpr int kButtonStart = 6;

TEST_F(PadHotPlugTest, PadAttachedBeforeStartupIsCountedOnce)
{
    SDL_Joystick* pad = AttachPad();
    StartEngine();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, kButtonA, 1), 0);
    PumpAll();
    // Pad 2 reading 0 shows that the pad present at start-up is not taken in a second time.
    EXPECT_EQ(GetPadState(1), kPadButton1);
    EXPECT_EQ(GetPadState(2), 0);
    EngineShutdown();
    EXPECT_THAT(log_.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                  "\t入力装置を見つけました", "\tジョイパッドの追加は正常に終了しました",
                                  "\tパッドの数は 1 個です", "入力関連の初期化をしました", "入力関連の終了処理... 完了"}))
        << log_;
}

TEST_F(PadHotPlugTest, AttachPressDetachReadsNeutral)
{
    StartEngine();
    EXPECT_THAT(log_.lines(), testing::Contains("\tパッドの数は 0 個です")) << log_;
    SDL_Joystick* pad = AttachPad();
    PumpAll();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, kButtonStart, 1), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, 0, -32768), 0);
    PumpAll();
    ASSERT_EQ(GetPadState(1), kPadPause | kPadLeft);
    DetachPad(pad);
    // Right after the detach, before any pump, pad 1 already reads neutral, and it stays so once
    // the removal is pumped; nothing of Start or the left push lingers.
    EXPECT_EQ(GetPadState(1), 0);
    PumpAll();
    EXPECT_EQ(GetPadState(1), 0);

    // Plugged in again, it is pad 1 again.
    SDL_Joystick* again = AttachPad();
    PumpAll();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(again, kButtonA, 1), 0);
    PumpAll();
    EXPECT_EQ(GetPadState(1), kPadButton1);
}

// Slots are kept: pulling pad 1 leaves it reading 0 and does not move the held pad 2 down.
TEST_F(PadHotPlugTest, PullingPad1KeepsPad2InItsSlot)
{
    SDL_Joystick* first = AttachPad();
    SDL_Joystick* second = AttachPad();
    StartEngine();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(second, kButtonA, 1), 0);
    PumpAll();
    ASSERT_EQ(GetPadState(2), kPadButton1);
    DetachPad(first);
    PumpAll();
    EXPECT_EQ(GetPadState(1), 0);
    EXPECT_EQ(GetPadState(2), kPadButton1);
}

// With no layout, buttons keep their own indices: button 11 reads as kPadButton1 shifted left by
// 11, button 7 reads as kPadPause, and axis 1 at -20000 reads as kPadUp.
TEST_F(PadHotPlugTest, JoystickWithoutLayoutUsesItsOwnButtonOrder)
{
    SDL_Joystick* stick = AttachJoystick(12, 0);
    StartEngine();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 7, 1), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, 11, 1), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 1, -20000), 0);
    PumpAll();
    EXPECT_EQ(GetPadState(1), kPadUp | kPadPause | (kPadButton1 << 11));
}

} // namespace
