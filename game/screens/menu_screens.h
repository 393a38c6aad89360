// Screens shown over the frozen game: the options and the screens its rows open. While
// one is open each displayed frame runs the top screen instead of a frame of the game,
// so the game's logic, its replay script and its trace all wait.
#pragma once

struct MenuScreen {
    void (*open)();     // each time the screen is opened
    bool (*runFrame)(); // one frame: reads the menu keys and draws; false once it closes
};

// Opens `screen` over any screen open; it runs from the next frame. The screen must
// outlive its stay.
void OpenMenuScreen(const MenuScreen& screen);
bool MenuScreenOpen();
// One frame of the top screen; a screen that closes leaves the one under it (or the
// game) to the next frame.
void RunMenuScreenFrame();
// Closes every screen (a screen that hands the player back to the game).
void CloseMenuScreens();
