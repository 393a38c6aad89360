// The controls: every key and pad button the game reads and what it does, opened from
// the options.
#pragma once

#include "screens/menu_screens.h"

extern const MenuScreen kControlsScreen;
