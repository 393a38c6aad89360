// The stage change at the end of a result screen: the next stage starts at clock 0,
// phase 0 with no kills, and the leaving stage's row says what else is cleared and
// what is kept (ground_kills lives on from stage 2 into stage 3 and from stage 4 on,
// the scroll from stage 4 into stage 5, the guns bonus flag from stage 3 into stage
// 4, and the life lost in stage 5 into the ending).
#include "stages/stage_change.h"

#include "game_state.h"
#include "sound_calls.h"

namespace {

void StopStageMusic(const StageScript& script)
{
    if (script.loopingMusic != nullptr) StopEffect(*script.loopingMusic);
    else StopTune();
}

void StartNextStage()
{
    ++stage;
    stage_timer = 0;
    stage_phase = 0;
    kills = 0;
}

} // namespace

void LeaveStage(const StageScript& script)
{
    const StageChange& change = script.change;
    StopStageMusic(script);
    StartNextStage();
    if (change.clearsLifeLostInStage) lost_life_in_stage = 0;
    if (change.clearsScroll) scroll_y = 0;
    if (change.placesDecorations) {
        deco_y_a = change.decoYA;
        deco_y_b = change.decoYB;
    }
    bonus_given_a = bonus_given_b = bonus_given_c = 0;
    if (change.clearsLastBonusFlag) bonus_given_d = 0;
    if (change.clearsGroundKills) ground_kills = 0;
}
