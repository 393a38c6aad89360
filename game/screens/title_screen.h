// The title screen, shown while no game runs. Every title frame also performs the
// new-game reset, so a game starts from a clean state.
#pragma once

void RunTitleScreen();
