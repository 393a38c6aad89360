// Records the game's mixed sound into a WAV file, frame-exact: the engine opens no
// audio device and each pass of the main loop pulls one sixtieth of a second of the
// mix, as do the game's own pauses, so the file holds what a player would have heard
// whatever the speed of the run.
#pragma once

#include <string>

// Before start-up: 0, or -1 when the file cannot be created.
int OpenSoundRecording(const std::string& path);
bool SoundRecordingOpen();
// Pulls and writes the sound of one pass of the main loop, or of a pause of the
// game's; nothing while no recording is open.
void RecordFrameSound();
void RecordWaitSound(int milliseconds);
// Completes the WAV header and closes the file; before the engine shuts down.
void CloseSoundRecording();
