// A stage as data: its timeline of armed objects, its boss, its intro, its result
// screen, its background, music and clock, and what the change to the next stage
// clears. RunStageScript plays one frame of it; the ending is a row of the same kind
// with a procedure of its own. The rows stand in play order in stages.cpp.
#pragma once

#include <span>

// The tune of the boss battles of stages 1 to 3.
constexpr const char* kBossTune = "Data\\bio-sunshine.mid";

// One timeline step: it runs on the first frame the stage clock has reached `at`
// once the step before it has run.
struct TimelineStep {
    int at;
    void (*arm)();
    bool endsFrame = false; // the stage procedure returns right after this step
};

// The scroll each frame: `step` pixels on while it is at most 480, else back to
// `wrapTo`.
struct ScrollClock {
    int step = 1;
    int wrapTo = 0;
};

// What the change to the next stage clears besides the clock, the phase, the kills
// and bonus flags a to c, which every change clears. The stage's music stops.
struct StageChange {
    bool clearsScroll = true;
    bool clearsLifeLostInStage = true;
    bool clearsGroundKills = true;
    bool clearsLastBonusFlag = true; // bonus_given_d
    bool placesDecorations = false;  // deco_y_a and deco_y_b, for the next background
    int decoYA = 0;
    int decoYB = 0;
};

struct StageScript;

// One frame: scroll and clock, the stage's own work, the intro, the timeline, the
// wait for the boss, the result screen and, at its end, the stage change.
void RunStageScript(const StageScript& script);

struct StageScript {
    int* portrait;      // picture handle of the stage's pilot
    int introPortraitX; // the portrait's place in the intro, at y 230
    bool introWarning;  // the intro shows the warning sign instead of the target
    const char* targetName; // shown in the intro from frame 31
    std::span<const TimelineStep> steps; // the last step arms the boss
    const int* bossActive;
    int resultFrom;  // the clock restarts here when the boss is gone...
    int resultUntil; // ...and the stage ends when it reaches this
    int resultPortraitX;
    const char* resultWord; // what became of the boss, beside the portrait
    int resultWordX;
    const char* killsFormat; // takes the kills with the boss counted as one
    const char* noLossSoFarLine;
    int noLossSoFarBonus;    // points while no life was lost in the whole game
    int allDestroyedAbove;   // kills above this destroyed the whole force
    int allGunsDestroyedAt;  // ground_kills that earn the guns bonus; 0: no such bonus
    int resultScrollBoost;   // extra scroll on every result frame and once at its start
    // The stage's own per-frame work, after the clock; the clock's value before it
    // counted this frame, and whether the result screen is showing.
    void (*eachFrame)(int oldTimer, bool resultScreen);
    StageChange change = {};
    // One frame of the stage's procedure: RunStageScript, or the ending's own.
    void (*run)(const StageScript& script) = RunStageScript;
    void (*drawBackground)();
    const char* tune;               // kept playing under the stage; null: none
    const int* loopingMusic = nullptr; // a looping sound as the music instead of a tune
    ScrollClock clock = {};
    bool showsFighter = true; // the fighter and the lives icons are drawn
};
