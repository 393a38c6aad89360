// Bearcat fighters: they sweep in from a side and curve away by their pattern. No
// guns; one hit destroys them.
#pragma once

void UpdateBearcats();
void DrawBearcats();
// The new-game values of all eight: 0..3 wait beyond the right edge heading left
// (pattern 1), 4..7 beyond the left edge heading right (pattern 0); none armed.
void ResetBearcatsForNewGame();
// Arms Bearcat i at (x, y) with a pattern and no further change of its speed or angle.
void ArmBearcatAt(int i, double x, double y, int pattern);
// Arms Bearcat i at (x, y) flying level across at 5 pixels a frame: rightwards nose
// right for pattern 0, leftwards nose left for pattern 1.
void ArmBearcatAcross(int i, double x, double y, int pattern);
