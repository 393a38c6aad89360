// The keys of the screens shown over the frozen game, read from the real keyboard and
// the first pad (also while a replay plays: its script holds the game's keys alone).
#pragma once

enum class MenuKey {
    Up,       // up arrow, pad up
    Down,     // down arrow, pad down
    Left,     // left arrow, pad left
    Right,    // right arrow, pad right
    Activate, // Enter (not with Alt, which switches the screen), Z, pad button 1
    Close,    // Escape, Tab, X, pad button 2, pad Back
    Open,     // Tab, pad Back: the options, from the title or the pause
};

// A game controller's Back (Select) button, which the game itself does not read.
constexpr int kPadBack = 0x400;

// Went down since the previous frame; never on the frame a screen opened or closed,
// whose keys were meant for the screen before.
bool MenuKeyPressed(MenuKey key);
// The menu keys say nothing in the next frame of a screen.
void QuietMenuKeysForAFrame();
// Before each frame of a screen.
void BeginMenuKeysFrame();
