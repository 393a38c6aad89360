// Music handles and the MIDI sequencer state behind background music. A music handle
// holds a copy of a whole music file; the sequencer plays one of them at a time from a
// temporary file.
#pragma once

#include "core/handle_table.h"
#include "core/tracked_object.h"

#include <string>

struct MusicData {
    int checkCode;
    TrackedBlock image; // the whole music file
    int imageSize;
};

constexpr int kMusicCapacity = 256;

// The current background music: a music handle played by the MIDI sequencer or a
// stream sound (handle 0 when none).
enum class MusicKind { MusicHandle, Sound };
struct CurrentMusic {
    Handle handle = 0;
    MusicKind kind = MusicKind::MusicHandle;
};
const CurrentMusic& CurrentBackgroundMusic();

// Engine shut-down: stops the music, deletes every music handle and the temporary
// file, and frees the synthesiser.
void MusicShutdown();

// Music files read ahead (music_prepare.cpp): a copy of the bytes PrepareMusicFile read
// for `path` (the same path string), kept for every later load; empty when there are
// none (the load then reads the file itself). Freed at shut-down.
TrackedBlock PreparedMusicImage(const char* path, int& size);
void ForgetPreparedMusic();

// Music handles.
Handle AddMusicData();
Handle LoadMusicMem(const char* path);
MusicData* FindMusicData(Handle handle);
int DeleteMusicHandle(Handle handle);
void DeleteAllMusicHandles();
int MusicHandleCount();

// The sequencer. Play types: 0 plays and waits for the end, 1 plays once, 3 loops.
// 0; kMusicNoSoundFont when no SoundFont could be loaded; -1 otherwise.
constexpr int kMusicNoSoundFont = -2;
int StartMusicHandle(Handle handle, int playType);
int StopMusicHandle(Handle handle);
// 1 while a MIDI piece is open and playing, 0 otherwise, -1 for a refused handle.
int MusicHandleState(Handle handle);
// The end of the piece of sequencer device `device` reached the message pump.
void HandleMciNotify(int device);
void DeleteMusicTemporaryFile();
// Where the piece being played was written (empty when there is none), for tests.
const std::string& MusicTemporaryFilePath();

// The MIDI piece now playing: held or let go on, its own volume (0..255, 255 again at
// every start), its position and length in milliseconds and a move within it. false
// or -1 when no piece is open.
bool PauseMidiMusic(bool paused);
bool IsMidiMusicPaused();
bool SetMidiMusicVolume(int volume);
int MidiMusicVolume();
long long MidiMusicPosition();
long long MidiMusicLength();
bool SeekMidiMusic(long long milliseconds);

// Says, once until ForgetSoundFontReport (shut-down), in the log and the error text,
// that KORVEX_SOUNDFONT's file cannot be used and which SoundFont plays instead.
void ReportSoundFontFallback();
void ForgetSoundFontReport();
// What was looked for, for the error text of a MIDI piece that found no SoundFont:
// KORVEX_SOUNDFONT's file and why it was passed over, and the system's SoundFonts.
std::string SoundFontsLookedFor();
