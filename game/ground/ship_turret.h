// The battleship's four main turrets: each fires a bullet pair down (angle 0) or up
// (angle 3.155) the screen. Armoured, with hit points set by the stage; the
// battleship's picture shows them.
#pragma once

// The heading of a turret that fires up the screen, compared exactly.
constexpr double kTurretFacingUp = 3.155;

void UpdateShipTurrets();
// Turret bullets, turret explosions, then the battleship's secondary-gun bullets and
// its deck gun bullets.
void DrawShipTurrets();
// The small frame (source x) a turret's explosion shows at clock t: 0 below 5, 70 at
// 6..14, 150 at 16..19; -1 (none) at 5, 15 and from 20 on.
int TurretExplosionFrame(int t);
// Turret k's new-game values: x 260, cycle at 0, ten hit points, not armed.
void ResetShipTurretForNewGame(int k);
