// One frame of a stage: the phase counts the timeline steps done; after the last
// (the boss) it waits for the boss to be gone, then shows the result screen.
#include "stages/stage_script.h"

#include "game_state.h"
#include "stages/result_screen.h"
#include "stages/stage_change.h"
#include "stages/stage_clock.h"
#include "stages/stage_intro.h"

namespace {

constexpr int kIntroLastFrame = 199;

int BossPhase(const StageScript& script) { return int(script.steps.size()); }
int ResultPhase(const StageScript& script) { return BossPhase(script) + 1; }

// Returns false when the step asks the procedure to stop for this frame.
bool RunDueSteps(const StageScript& script)
{
    for (int step = 0; step < BossPhase(script); ++step) {
        const TimelineStep& due = script.steps[size_t(step)];
        if (stage_phase != step || stage_timer < due.at) continue;
        due.arm();
        stage_phase = step + 1;
        if (due.endsFrame) return false;
    }
    return true;
}

void WaitForBoss(const StageScript& script)
{
    if (stage_phase != BossPhase(script) || *script.bossActive != 0) return;
    stage_phase = ResultPhase(script);
    stage_timer = script.resultFrom;
    scroll_y += script.resultScrollBoost;
}

void RunResultScreen(const StageScript& script)
{
    if (stage_phase != ResultPhase(script)) return;
    if (stage_timer >= script.resultUntil) {
        LeaveStage(script);
        return;
    }
    scroll_y += script.resultScrollBoost;
    DrawResultScreen(script);
}

} // namespace

void RunStageScript(const StageScript& script)
{
    const int oldTimer = stage_timer;
    AdvanceStageClock(script.clock);
    if (script.eachFrame != nullptr) script.eachFrame(oldTimer, stage_phase == ResultPhase(script));
    if (stage_phase == 0 && stage_timer <= kIntroLastFrame) DrawStageIntro(script);
    if (!RunDueSteps(script)) return;
    WaitForBoss(script);
    RunResultScreen(script);
}
