// Every input question that fails says why in the error text, naming the call and the
// value; one that succeeds leaves the text as it was.
#include "input/input_subsystem.h"
#include "input_fixture.h"

#include <functional>
#include <string>

namespace {

using InputErrorTextTest = InputEngineTest;

struct Case {
    const char* errorText;
    std::function<int()> call;
    int result;
};

// One failing call: the exact text GetLastErrorText must hold after it, the call wrapped so one
// loop can run every case, and the value the call must return.
TEST_F(InputErrorTextTest, FailingQuestionsSayWhy)
{
    // Started first so each case fails on its range check; calls made before start-up fail with
    // another text, which the last test covers.
    StartEngine();
    // The texts fix what is reported: GetPadReleased(0x3001) passes 12289, yet the text names
    // 8193, which is 4096 less, and kPadWithKeyboard | 17 is named as 17. A failing GetPadName
    // gives an empty string, read here as its length 0, while a failing SetPadDeadZone returns -1.
    const Case cases[] = {
        {"IsKeyDown: key code 256 out of range 0..255", [] { return IsKeyDown(256); }, 0},
        {"IsKeyPressed: key code -1 out of range 0..255", [] { return IsKeyPressed(-1); }, 0},
        {"IsKeyReleased: key code 300 out of range 0..255", [] { return IsKeyReleased(300); }, 0},
        {"GetPadState: pad number 0 out of range 1..16", [] { return GetPadState(0); }, 0},
        {"GetPadState: pad number 17 out of range 1..16", [] { return GetPadState(17); }, 0},
        {"GetPadPressed: pad number 17 out of range 1..16", [] { return GetPadPressed(kPadWithKeyboard | 17); }, 0},
        {"GetPadReleased: pad number 8193 out of range 1..16", [] { return GetPadReleased(0x3001); }, 0},
        {"GetPadAxis: pad number 0 out of range 1..16", [] { return GetPadAxis(0, kPadAxisLeftX); }, 0},
        {"GetPadAxis: axis 6 out of range 0..5", [] { return GetPadAxis(1, 6); }, 0},
        {"GetPadAxis: axis -1 out of range 0..5", [] { return GetPadAxis(1, -1); }, 0},
        {"GetPadName: pad number 17 out of range 1..16", [] { return int(std::string(GetPadName(17)).size()); }, 0},
        {"SetPadDeadZone: dead zone 1000 out of range 0..999", [] { return SetPadDeadZone(1000); }, -1},
        {"SetPadDeadZone: dead zone -1 out of range 0..999", [] { return SetPadDeadZone(-1); }, -1},
    };
    for (const Case& c : cases) {
        // Cleared before every call, so the text compared comes from this call alone, and a call
        // that writes nothing cannot pass on the text of the one before.
        ClearLastErrorText();
        // The expected text is streamed so that a wrong return value names its case.
        EXPECT_EQ(c.call(), c.result) << c.errorText;
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
    }
}

TEST_F(InputErrorTextTest, QuestionsThatSucceedLeaveTheTextAlone)
{
    StartEngine();
    // Each call reaches an edge that must be accepted: key code 0, pad 16 at the top of 1..16, the
    // keyboard flag alone as the pad number, and null pointers to GetMousePosition. After each,
    // the text must still be the empty one that ClearLastErrorText left.
    const std::function<int()> calls[] = {
        [] { return IsKeyDown(kKeyZ); },
        [] { return IsKeyPressed(0); },
        [] { return GetPadState(kPadWithKeyboard); },
        [] { return GetPadState(16); },
        [] { return GetPadPressed(1); },
        [] { return GetPadAxis(16, kPadAxisRightTrigger); },
        [] { return GetPadCount(); },
        [] { return int(std::string(GetPadName(3)).size()); },
        [] { return GetMousePosition(nullptr, nullptr); },
        [] { return GetMouseWheel(); },
        [] { return SetPadDeadZone(kPadDeadZoneDefault); },
    };
    for (const auto& call : calls) {
        ClearLastErrorText();
        call();
        EXPECT_STREQ(GetLastErrorText(), "");
    }
}

// Before start-up the first question also starts the input devices (and the next one
// reads them), so they are stopped again after each call.
TEST_F(InputErrorTextTest, QuestionsBeforeStartUpSaySo)
{
    const Case cases[] = {
        {"GetMousePosition: the engine has not started", [] { return GetMousePosition(nullptr, nullptr); }, -1},
        {"GetPadCount: the engine has not started", [] { return GetPadCount(); }, -1},
        {"IsKeyDown: the engine has not started", [] { return IsKeyDown(kKeyZ); }, 0},
        {"GetPadAxis: the engine has not started", [] { return GetPadAxis(1, kPadAxisLeftX); }, 0},
        {"StartPadRumble: the engine has not started", [] { return StartPadRumble(1, 500, 100); }, -1},
    };
    for (const Case& c : cases) {
        ClearLastErrorText();
        EXPECT_EQ(c.call(), c.result) << c.errorText;
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
        InputShutdown();
    }
}

} // namespace
