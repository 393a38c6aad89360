// What the land battleship and the battleship do to the guns, launchers and turrets
// they carry: arm them with the boss, silence them when the boss is destroyed, remove
// them while it sinks, and draw the battleship's own.
#pragma once

// Both deck guns (mountings 0 and 1) and both rocket launchers come aboard.
void ArmLandBattleshipMounts();
// The land battleship is destroyed: its guns and launchers stop firing and restart
// their cycles.
void SilenceLandBattleshipMounts();
// The land battleship sinks: its guns and launchers are gone.
void RemoveLandBattleshipMounts();

// The four main turrets (30 hit points; 0 and 1 fire down, 2 and 3 up) and both deck
// guns on mountings 2 and 3 (20 hit points) come aboard.
void ArmBattleshipMounts();
// The battleship is destroyed: deck guns 0 and 1 and main turrets 0 and 1 stop firing
// and restart their cycles.
void SilenceBattleshipMounts();
// The battleship sinks: its turrets and deck guns are gone.
void RemoveBattleshipMounts();
// The battleship's deck guns and main turrets over its hull picture.
void DrawBattleshipMounts();
