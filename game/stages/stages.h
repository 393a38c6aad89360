// The five stage procedures, one frame each, and the scripts they play.
#pragma once

struct StageScript;

void RunStage1();
void RunStage2();
void RunStage3();
void RunStage4();
void RunStage5();

const StageScript& Stage1Script();
const StageScript& Stage2Script();
const StageScript& Stage3Script();
const StageScript& Stage4Script();
const StageScript& Stage5Script();
