// The stage scroll and clock.
#include "stages/stage_clock.h"

#include "game_state.h"

namespace {

constexpr int kWrapAbove = 480;

} // namespace

void AdvanceStageClock(const ScrollClock& clock)
{
    scroll_y = scroll_y <= kWrapAbove ? scroll_y + clock.step : clock.wrapTo;
    ++stage_timer;
}
