// The game's fonts: the game font and the small one, made at start-up, and the face
// of the default font the stages draw their headings in. Without a Japanese face
// installed that face is the desktop's default one, so the English texts still show;
// the player is told on standard error and in a notice.
#pragma once

// After start-up: makes game_font and small_font and checks for a Japanese face.
void CreateGameFonts();
// Before shut-down.
void DeleteGameFonts();
// The face name for ChangeDefaultFont: the Japanese gothic face, or "" (the default
// face) when none is installed.
const char* DefaultFontFace();
