// Music handles and the MIDI sequencer state behind background music. A music handle
// holds a copy of a whole music file; the sequencer plays one of them at a time from a
// temporary file.
#pragma once

#include "core/handle_table.h"
#include "core/tracked_object.h"

struct MusicData {
    int checkCode;
    TrackedBlock image; // the whole music file
    int imageSize;
};

constexpr int kMusicCapacity = 256;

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
int StartMusicHandle(Handle handle, int playType);
int StopMusicHandle(Handle handle);
// 1 while a MIDI piece is open and playing, 0 otherwise, -1 for a refused handle.
int MusicHandleState(Handle handle);
// The end of the piece of sequencer device `device` reached the message pump.
void HandleMciNotify(int device);
void DeleteMusicTemporaryFile();
// Where the piece being played was written (empty when there is none), for tests.
const std::string& MusicTemporaryFilePath();
