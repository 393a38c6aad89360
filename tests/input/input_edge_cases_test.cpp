// The input edge cases, one row each: keys pushed through SDL's queue, a virtual pad
// set through SDL, then one question asked.
#include "input/pad_axes.h"
#include "input_fixture.h"

#include <ostream>
#include <vector>

namespace {

// Key and Pad rows start the engine; Position and DeviceAxis rows call a function directly without
// starting anything.
enum class Query {
    Key,         // IsKeyDown(argument) after a pump
    KeyUnpumped, // IsKeyDown(argument) before any pump has taken the keys
    Pad,         // GetPadState(argument) after a pump
    Position,    // JoystickPositionToAxis(argument)
    DeviceAxis,  // PadAxisValue(argument)
};

// kNone marks a row that sets no axis or no button.
constexpr int kNone = -1;
// These are indices passed to SDL's virtual axis and button setters.
constexpr int kLeftX = 0;
constexpr int kLeftY = 1;
constexpr int kButtonA = 0;
constexpr int kButtonB = 1;
constexpr int kButtonGuide = 5;
constexpr int kButtonStart = 6;

// keys are pushed as held; axis, axisValue and button are applied only when pad attaches a virtual
// pad; argument goes to the function chosen by query.
struct EdgeCase {
    const char* name;
    std::vector<SDL_Scancode> keys;
    bool pad;
    int axis;
    int axisValue;
    int button;
    Query query;
    int argument;
    int expected;
};

// Position rows map 0..0xFFFF onto -1000..1000 with a flat span around the centre: 0 gives -1000,
// 1 gives -999, 0x3000 gives -250, both 0x7FFF and 0xC000 give 0, 0xD000 gives 250, and 0xFFFF
// gives 1000. DeviceAxis rows give 0 at 11468, 231 at 16384, and ±1000 at the extremes. The
// dead-zone rows place the stick's threshold between -11140 and -11796.
const EdgeCase kCases[] = {
    {"EscapeHeld", {SDL_SCANCODE_ESCAPE}, false, kNone, 0, kNone, Query::Key, kKeyEscape, 1},
    {"KeyNotSeenBeforePump", {SDL_SCANCODE_ESCAPE}, false, kNone, 0, kNone, Query::KeyUnpumped, kKeyEscape, 0},
    {"ReturnAlsoHoldsNumPadEnter", {SDL_SCANCODE_RETURN}, false, kNone, 0, kNone, Query::Key, kKeyNumPadEnter, 1},
    {"KeyCodeAboveRange", {SDL_SCANCODE_ESCAPE}, false, kNone, 0, kNone, Query::Key, 256, 0},
    {"KeyCodeBelowRange", {SDL_SCANCODE_ESCAPE}, false, kNone, 0, kNone, Query::Key, -1, 0},
    {"NoPadReadsZero", {SDL_SCANCODE_Z}, false, kNone, 0, kNone, Query::Pad, 1, 0},
    {"KeyboardMixZ", {SDL_SCANCODE_Z}, false, kNone, 0, kNone, Query::Pad, kPadWithKeyboard | 1, kPadButton1},
    {"LeftAndNumPad4", {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4}, false, kNone, 0, kNone, Query::Pad,
     kPadWithKeyboard | 1, kPadLeft},
    {"KeyboardFlagAloneIsPad1", {SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE}, false, kNone, 0, kNone, Query::Pad,
     kPadWithKeyboard, 0x2000 | 0x1000},
    {"Pad2HasNoKeys", {SDL_SCANCODE_Z}, false, kNone, 0, kNone, Query::Pad, kPadWithKeyboard | 2, 0},
    {"KeyboardPadNumberAboveRange", {SDL_SCANCODE_Z}, false, kNone, 0, kNone, Query::Pad, kPadWithKeyboard | 20, 0},
    {"StrayBitsAboveKeyboardFlag", {SDL_SCANCODE_Z}, true, kNone, 0, kButtonA, Query::Pad, 0x3001, 0},
    {"InsideDeadZone", {}, true, kLeftX, -11140, kNone, Query::Pad, 1, 0},
    {"OutsideDeadZone", {}, true, kLeftX, -11796, kNone, Query::Pad, 1, kPadLeft},
    {"StickRight", {}, true, kLeftX, 32767, kNone, Query::Pad, 1, kPadRight},
    {"StickDown", {}, true, kLeftY, 32767, kNone, Query::Pad, 1, kPadDown},
    {"StickUp", {}, true, kLeftY, -32768, kNone, Query::Pad, 1, kPadUp},
    {"ButtonA", {}, true, kNone, 0, kButtonA, Query::Pad, 1, kPadButton1},
    {"ButtonB", {}, true, kNone, 0, kButtonB, Query::Pad, 1, kPadButton2},
    {"StartIsPause", {}, true, kNone, 0, kButtonStart, Query::Pad, 1, kPadPause},
    {"GuideHasNoBit", {}, true, kNone, 0, kButtonGuide, Query::Pad, 1, 0},
    {"PadWithoutKeyboardFlagIgnoresKeys", {SDL_SCANCODE_X}, true, kNone, 0, kButtonA, Query::Pad, 1, kPadButton1},
    {"PadAndKeyboardMixed", {SDL_SCANCODE_X}, true, kNone, 0, kButtonA, Query::Pad, kPadWithKeyboard | 1,
     kPadButton1 | kPadButton2},
    {"EmptySlotReadsZero", {}, true, kNone, 0, kButtonA, Query::Pad, 2, 0},
    {"PositionJustPastCentre", {}, false, kNone, 0, kNone, Query::Position, 0x8000, 0},
    {"PositionLeft", {}, false, kNone, 0, kNone, Query::Position, 0x3000, -250},
    {"PositionMinimum", {}, false, kNone, 0, kNone, Query::Position, 0, -1000},
    {"PositionOne", {}, false, kNone, 0, kNone, Query::Position, 1, -999},
    {"PositionCentre", {}, false, kNone, 0, kNone, Query::Position, 0x7FFF, 0},
    {"PositionQuarterEdge", {}, false, kNone, 0, kNone, Query::Position, 0xC000, 0},
    {"PositionRight", {}, false, kNone, 0, kNone, Query::Position, 0xD000, 250},
    {"PositionMaximum", {}, false, kNone, 0, kNone, Query::Position, 0xFFFF, 1000},
    {"DeviceAxisDeadZoneEdge", {}, false, kNone, 0, kNone, Query::DeviceAxis, 11468, 0},
    {"DeviceAxisHalfway", {}, false, kNone, 0, kNone, Query::DeviceAxis, 16384, 231},
    {"DeviceAxisMaximum", {}, false, kNone, 0, kNone, Query::DeviceAxis, 32767, 1000},
    {"DeviceAxisMinimum", {}, false, kNone, 0, kNone, Query::DeviceAxis, -32768, -1000},
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const EdgeCase& row, std::ostream* out) { *out << row.name; }

class InputEdgeCaseTest : public InputEngineTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(InputEdgeCaseTest, Reads)
{
    const EdgeCase& row = GetParam();
    // Position and DeviceAxis rows return here, before any pad or engine exists.
    if (row.query == Query::Position) {
        EXPECT_EQ(JoystickPositionToAxis(row.argument), row.expected);
        return;
    }
    if (row.query == Query::DeviceAxis) {
        EXPECT_EQ(PadAxisValue(row.argument), row.expected);
        return;
    }
    // The pad is attached before the engine starts; its axis and button are set only after
    // start-up.
    SDL_Joystick* pad = row.pad ? AttachPad() : nullptr;
    StartEngine();
    if (pad != nullptr && row.axis != kNone) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, row.axis, Sint16(row.axisValue)), 0);
    }
    if (pad != nullptr && row.button != kNone) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, row.button, 1), 0);
    }
    for (const SDL_Scancode key : row.keys) PushKey(key, true);
    // A KeyUnpumped row skips the pump, so the queued key must not yet read as held.
    if (row.query != Query::KeyUnpumped) PumpAll();
    // Every row other than Pad, including KeyUnpumped, is answered by IsKeyDown.
    const int result = row.query == Query::Pad ? GetPadState(row.argument) : IsKeyDown(row.argument);
    EXPECT_EQ(result, row.expected);
}

// Each test is named after its row, so row names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(Input, InputEdgeCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

} // namespace
