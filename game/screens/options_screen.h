// The options screen: the language, full screen at start, the scaling, the two
// volumes, the mute, and the controls, each changed with the arrows (or the pad) and
// applied and saved at once. It opens over the title or the pause with Tab or pad Back.
#pragma once

#include "screens/menu_screens.h"

extern const MenuScreen kOptionsScreen;

// Opens the options screen when its key was pressed and `allowed` (the title, or the
// game paused); true when it opened.
bool OpenOptionsOnRequest(bool allowed);
// The small caption that tells how to open it, its top-left corner at (left, top).
void DrawOptionsCaption(int left, int top);
