// The stage intro, shown during the first 199 frames of a stage.
#pragma once

struct StageScript;

void DrawStageIntro(const StageScript& script);
