// Background music: one piece at a time, given by file name. Play types: 0 plays and
// waits until the piece ends (or the window closes), 1 plays once, 3 loops.
#pragma once

int PlayBackgroundMusic(const char* path, int playType);
int StopBackgroundMusic();
// 1 while the music plays, 0 otherwise.
int IsBackgroundMusicPlaying();

// Engine shut-down: stops the music, deletes every music handle and the temporary
// file, and frees the synthesiser.
void MusicShutdown();
