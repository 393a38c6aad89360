// Arming pooled records from a stage timeline: each armed record exists from then
// on with no explosion left over, unless a helper says otherwise.
#pragma once

#include "game_object.h"

void Arm(GameObject& object);
// The same, placed at (x, y).
void ArmAt(GameObject& object, double x, double y);

// A J7W diving straight down at 1.5 pixels per frame, its shot not yet fired.
void ArmDivingJ7w(int k, double x, double y);
// A Bearcat sweeping in level from the left (pattern 0) or the right (pattern 1).
void ArmSweepingBearcat(int k, double x, double y, int pattern);
// A Bearcat given only its place and pattern; its explosion state is kept.
void PlaceBearcat(int k, double x, double y, int pattern);
// A Ju87 with full armour and its bullets at rest.
void ArmJu87(int k, double x, double y);
// Gekkos 1 and 2 coming down from y -190, Gekko 1 where it last was across.
void ArmSecondGekkoPair();
// A car with its cycle restarted: pattern 0 drives up from below, 1 rolls down.
void ArmCar(int k, double x, double y, double vy, int pattern, double angle);
