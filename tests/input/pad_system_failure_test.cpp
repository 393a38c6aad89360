// Pads are optional: when the pad system cannot start, the engine starts with the
// keyboard alone and says why in its log.
#include "input_fixture.h"
#include "platform/platform_input.h"

namespace {

using PadSystemFailureTest = InputEngineTest;

bool RefusePads(std::string* error)
{
    *error = "no pad system here";
    return false;
}

TEST_F(PadSystemFailureTest, EngineStartsWithTheKeyboardAlone)
{
    PlatformSetPadSystemStarter(RefusePads);
    StartEngine();
    PlatformSetPadSystemStarter(nullptr);
    EXPECT_THAT(log_.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                  "\tパッドの初期化に失敗しました、キーボードのみで続行します (no pad system here)", "",
                                  "\tパッドの数は 0 個です", "", "入力関連の初期化をしました"}))
        << log_;
    PushKey(SDL_SCANCODE_Z, true);
    PumpAll();
    EXPECT_EQ(IsKeyDown(kKeyZ), 1);
    EXPECT_EQ(GetPadState(1), 0);
}

} // namespace
