// The five stage procedures, one frame each.
#pragma once

void RunStage1();
void RunStage2();
void RunStage3();
void RunStage4();
void RunStage5();
