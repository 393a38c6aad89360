// What each stage clears and keeps when its result screen ends, and the next stage.
#pragma once

void LeaveStage1();
void LeaveStage2();
void LeaveStage3();
void LeaveStage4();
void LeaveStage5();
