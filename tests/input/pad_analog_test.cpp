// The analog sticks and triggers of virtual pads with their dead zone and ends, the
// pads counted and named as they come and go, and rumble where a pad has it and not.
#include "input_fixture.h"

#include <string>
#include <vector>

namespace {

using PadAnalogTest = InputEngineTest;

// SDL's automatic layout of a virtual controller: the sticks on axes 0..3, the left
// and right triggers on axes 4 and 5 (-32768 released, 32767 pulled all the way).
constexpr int kVirtualLeftX = 0, kVirtualLeftY = 1, kVirtualRightX = 2, kVirtualRightY = 3;
constexpr int kVirtualLeftTrigger = 4, kVirtualRightTrigger = 5;

// A virtual axis left at 0, as each case below leaves it, is a trigger half pulled. Both triggers
// are therefore put back at -32768, their released end, before every case.
void ReleaseTriggers(SDL_Joystick* pad)
{
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, kVirtualLeftTrigger, -32768), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, kVirtualRightTrigger, -32768), 0);
}

// The expected values fit a stick scaled over 32767 to thousandths, with what lies past the dead
// zone stretched back to 0..1000. Taking the default as the quarter the case comments name, 16384
// is 500, and (500 - 250) / 750 of 1000 gives 333. 8205 is 250.4, just past the zone, giving 0.53,
// which rounds to 1, while 8204 gives 0.497 and rounds to 0.
TEST_F(PadAnalogTest, AxesReadPastTheDeadZoneToTheirEnds)
{
    SDL_Joystick* pad = AttachPad();
    StartEngine();
    // A trigger runs from -32768 at 0 to 32767 at 1000. 16384 is three quarters of that way, 750,
    // and past the quarter dead zone (750 - 250) / 750 gives 667. With a dead zone of 999, a stick
    // must reach 32735, which is 999.02 thousandths, to leave 0, and it then reads 23.
    struct Case {
        int deadZone;
        int virtualAxis;
        Sint16 raw;
        int axis;
        int expected;
    } cases[] = {
        {kPadDeadZoneDefault, kVirtualLeftX, 32767, kPadAxisLeftX, 1000},
        {kPadDeadZoneDefault, kVirtualLeftX, -32768, kPadAxisLeftX, -1000},
        {kPadDeadZoneDefault, kVirtualLeftX, 8191, kPadAxisLeftX, 0},   // inside the quarter
        {kPadDeadZoneDefault, kVirtualLeftX, 8204, kPadAxisLeftX, 0},   // past it, rounds to 0
        {kPadDeadZoneDefault, kVirtualLeftX, 8205, kPadAxisLeftX, 1},
        {kPadDeadZoneDefault, kVirtualLeftY, 16384, kPadAxisLeftY, 333},
        {kPadDeadZoneDefault, kVirtualRightX, 32767, kPadAxisRightX, 1000},
        {kPadDeadZoneDefault, kVirtualRightY, -16384, kPadAxisRightY, -333},
        {kPadDeadZoneDefault, kVirtualLeftTrigger, -32768, kPadAxisLeftTrigger, 0},
        {kPadDeadZoneDefault, kVirtualLeftTrigger, 16384, kPadAxisLeftTrigger, 667},
        {kPadDeadZoneDefault, kVirtualRightTrigger, 32767, kPadAxisRightTrigger, 1000},
        {0, kVirtualLeftX, 16384, kPadAxisLeftX, 500},
        {0, kVirtualLeftX, 1, kPadAxisLeftX, 0},
        {999, kVirtualLeftX, 32734, kPadAxisLeftX, 0},
        {999, kVirtualLeftX, 32735, kPadAxisLeftX, 23},
        {999, kVirtualLeftX, -32768, kPadAxisLeftX, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dead zone " + std::to_string(c.deadZone) + ", virtual axis " + std::to_string(c.virtualAxis) +
                     " at " + std::to_string(c.raw));
        ReleaseTriggers(pad);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, c.virtualAxis, c.raw), 0);
        // The dead zone is set for every case before the pump, since the cases move it between 0,
        // the default and 999.
        ASSERT_EQ(SetPadDeadZone(c.deadZone), 0);
        PumpAll();
        EXPECT_EQ(GetPadAxis(1, c.axis), c.expected);
        // Put back at the centre so the axis rests at 0 when the next case reads a different axis.
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, c.virtualAxis, 0), 0);
    }
    // Returns the dead zone to its default after the cases that set 999.
    SetPadDeadZone(kPadDeadZoneDefault);
}

// A flight stick with two axes. They read as the left stick at its ends, the right stick and the
// triggers read 0, and pad 2, with nothing plugged in, reads 0 as well.
TEST_F(PadAnalogTest, PlainJoystickGivesItsFirstAxesAsTheLeftStick)
{
    SDL_Joystick* stick = AttachJoystick(4, 0);
    StartEngine();
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 0, 32767), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 1, -32768), 0);
    PumpAll();
    EXPECT_EQ(GetPadAxis(1, kPadAxisLeftX), 1000);
    EXPECT_EQ(GetPadAxis(1, kPadAxisLeftY), -1000);
    EXPECT_EQ(GetPadAxis(1, kPadAxisRightX), 0);
    EXPECT_EQ(GetPadAxis(1, kPadAxisLeftTrigger), 0);
    EXPECT_EQ(GetPadAxis(2, kPadAxisLeftX), 0); // no pad there: at rest
}

// Slots are not closed up. After pad 1 is pulled, the count drops to 1, pad 1 has an empty name,
// and the flight stick keeps slot 2 with the name SDL gives a virtual flight stick.
TEST_F(PadAnalogTest, PadsAreCountedAndNamedAsTheyComeAndGo)
{
    StartEngine();
    EXPECT_EQ(GetPadCount(), 0);
    SDL_Joystick* named = AttachNamedPad("Korvex Test Pad", nullptr, nullptr);
    PumpAll();
    EXPECT_EQ(GetPadCount(), 1);
    EXPECT_STREQ(GetPadName(1), "Korvex Test Pad");
    EXPECT_STREQ(GetPadName(2), "");
    AttachJoystick(4, 0);
    PumpAll();
    EXPECT_EQ(GetPadCount(), 2);
    EXPECT_STREQ(GetPadName(2), "Virtual Flight Stick");
    DetachPad(named);
    PumpAll();
    EXPECT_EQ(GetPadCount(), 1);
    EXPECT_STREQ(GetPadName(1), "");
    EXPECT_STREQ(GetPadName(2), "Virtual Flight Stick");
}

// What the rumble motors were given; it outlives every pad, which SDL may still stop
// at its closing.
struct MotorStrengths {
    // One (low, high) pair for each call SDL makes to RecordRumble.
    std::vector<std::pair<int, int>> calls; // low, high
};
MotorStrengths motors;

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high)
{
    // userdata is the MotorStrengths passed when the pad was attached; returning 0 reports the
    // rumble as done.
    static_cast<MotorStrengths*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

TEST_F(PadAnalogTest, RumbleRunsWhereThePadHasMotorsAndSaysWhyNotElsewhere)
{
    // Pad 1 gets rumble motors through RecordRumble, pad 2 from AttachPad has none, and slot 3
    // stays empty.
    AttachNamedPad("Rumble Pad", RecordRumble, &motors);
    AttachPad();
    StartEngine();
    struct Case {
        const char* call;
        int pad, strength, milliseconds;
        int result;
        const char* errorText; // "" for a call that succeeds
        // A strength of 0..1000 reaches both motors scaled to 0..65535: 1000 gives 65535, and 500
        // gives 32767, which is half of 65535 with the fraction dropped.
        int motorStrength;     // what the motors were given, -1 for nothing
    } cases[] = {
        {"start", 1, 1000, 100, 0, "", 65535},
        {"start", 1, 500, 100, 0, "", 32767},
        {"stop", 1, 0, 0, 0, "", 0},
        {"start", 2, 1000, 100, -1, "StartPadRumble: pad 2 cannot rumble: the device has no rumble motors", -1},
        {"stop", 2, 0, 0, -1, "StopPadRumble: pad 2 cannot rumble: the device has no rumble motors", -1},
        {"start", 3, 500, 100, -1, "StartPadRumble: no pad is plugged in as pad 3", -1},
        {"stop", 17, 0, 0, -1, "StopPadRumble: pad number 17 out of range 1..16", -1},
        {"start", 1, 1001, 100, -1, "StartPadRumble: strength 1001 out of range 0..1000", -1},
        {"start", 1, -1, 100, -1, "StartPadRumble: strength -1 out of range 0..1000", -1},
        {"start", 1, 500, 0, -1, "StartPadRumble: duration 0 ms out of range 1..65535", -1},
        {"start", 1, 500, 65536, -1, "StartPadRumble: duration 65536 ms out of range 1..65535", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " pad " + std::to_string(c.pad) + " at " + std::to_string(c.strength));
        ClearLastErrorText();
        // Emptied before each call, so cases that expect no motor call are not met by the previous
        // case's calls. The failing cases show that the range checks on strength (0..1000) and
        // duration (1..65535 ms) stop the call before any motor is reached.
        motors.calls.clear();
        const bool start = std::string(c.call) == "start";
        EXPECT_EQ(start ? StartPadRumble(c.pad, c.strength, c.milliseconds) : StopPadRumble(c.pad), c.result);
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
        if (c.motorStrength < 0) {
            EXPECT_TRUE(motors.calls.empty());
        } else {
            EXPECT_EQ(motors.calls, (std::vector<std::pair<int, int>>{{c.motorStrength, c.motorStrength}}));
        }
    }
}

} // namespace
