// The stage scroll and clock.
#include "stages/stage_clock.h"

#include "game_state.h"

namespace {

constexpr int kWrapAbove = 480;
constexpr int kFastStage = 5;
constexpr int kFastStep = 4;
constexpr int kFastWrapTo = 3;

} // namespace

void AdvanceStageClock()
{
    if (stage == kFastStage) {
        scroll_y = scroll_y <= kWrapAbove ? scroll_y + kFastStep : kFastWrapTo;
    } else {
        const int t = scroll_y;
        scroll_y = t + 1;
        if (t > kWrapAbove) scroll_y = 0;
    }
    ++stage_timer;
}
