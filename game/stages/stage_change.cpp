// The stage changes. Each stage clears its own list: ground_kills lives on from
// stage 2 into stage 3 and from stage 4 on, the scroll from stage 4 into stage 5,
// the guns bonus flag from stage 3 into stage 4, and the life lost in stage 5 into
// the ending. The stage tune stops at each change but the one from stage 4, whose
// music is a looping sound.
#include "stages/stage_change.h"

#include "game_state.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

void ClearBonusFlagsAToC() { bonus_given_a = bonus_given_b = bonus_given_c = 0; }

void ClearBonusFlags()
{
    ClearBonusFlagsAToC();
    bonus_given_d = 0;
}

void StartNextStage()
{
    ++stage;
    stage_timer = 0;
    stage_phase = 0;
    kills = 0;
}

} // namespace

void LeaveStage1()
{
    StartNextStage();
    StopTune();
    lost_life_in_stage = 0;
    scroll_y = 0;
    ClearBonusFlags();
    ground_kills = 0;
}

void LeaveStage2()
{
    StartNextStage();
    StopTune();
    lost_life_in_stage = 0;
    scroll_y = 0;
    deco_y_a = 500;
    deco_y_b = -600;
    ClearBonusFlags();
}

void LeaveStage3()
{
    StartNextStage();
    StopTune();
    lost_life_in_stage = 0;
    scroll_y = 0;
    ClearBonusFlagsAToC();
    ground_kills = 0;
}

void LeaveStage4()
{
    StopEffect(bio_sunshine_snd);
    StartNextStage();
    lost_life_in_stage = 0;
    ClearBonusFlags();
}

void LeaveStage5()
{
    StartNextStage();
    StopTune();
    scroll_y = 0;
    ClearBonusFlags();
}
