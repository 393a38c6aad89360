// The D-pad of a game controller and the hat of a plain joystick give the same
// direction bits as the stick.
#include "input_fixture.h"

namespace {

using PadDirectionsTest = InputEngineTest;

// SDL's automatic layout of a virtual controller puts the D-pad on buttons 11..14.
struct DpadCase {
    int button;
    int expected;
};

TEST_F(PadDirectionsTest, ControllerDpadGivesDirectionBits)
{
    SDL_Joystick* pad = AttachPad();
    StartEngine();
    const DpadCase cases[] = {{11, kPadUp}, {12, kPadDown}, {13, kPadLeft}, {14, kPadRight}};
    for (const DpadCase& c : cases) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, c.button, 1), 0);
        PumpAll();
        EXPECT_EQ(GetPadState(1), c.expected) << "button " << c.button;
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, c.button, 0), 0);
        PumpAll();
        EXPECT_EQ(GetPadState(1), 0) << "button " << c.button << " released";
    }
}

struct HatCase {
    Uint8 hat;
    int expected;
};

TEST_F(PadDirectionsTest, JoystickHatGivesDirectionBitsBesideTheStick)
{
    SDL_Joystick* stick = AttachJoystick(4, 1);
    StartEngine();
    const HatCase cases[] = {
        {SDL_HAT_UP, kPadUp},           {SDL_HAT_RIGHT, kPadRight},
        {SDL_HAT_DOWN, kPadDown},       {SDL_HAT_LEFT, kPadLeft},
        {SDL_HAT_LEFTUP, kPadLeft | kPadUp}, {SDL_HAT_RIGHTDOWN, kPadRight | kPadDown},
        {SDL_HAT_CENTERED, 0},
    };
    for (const HatCase& c : cases) {
        ASSERT_EQ(SDL_JoystickSetVirtualHat(stick, 0, c.hat), 0);
        PumpAll();
        EXPECT_EQ(GetPadState(1), c.expected) << "hat " << int(c.hat);
    }
    // The stick pushed one way and the hat the other give both directions.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 0, -32768), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT), 0);
    PumpAll();
    EXPECT_EQ(GetPadState(1), kPadLeft | kPadRight);
}

} // namespace
