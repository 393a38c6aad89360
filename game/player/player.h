// The player's fighter and its bullets: controls, movement, fire, the loss of a life
// and the respawn blinking.
#pragma once

// Last procedure of the update pass: reads the controls, moves the fighter and its
// bullets (drawing the bullets), and counts down a loss of life.
void UpdatePlayer();
// Draw pass: the fighter, its explosion or its blinking, and the bullets.
void DrawPlayer();
// The player part of the new-game reset: position, alive, bullets cleared.
void ResetPlayerForNewGame();
