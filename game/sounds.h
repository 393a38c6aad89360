// The game's sounds: one handle per file, named after it.
#pragma once

extern int tm2r_crash28r_snd, tm2r_bom34_snd, car_stop_snd, tm2_gun000_snd, bio_sunshine_snd, power26_snd;
extern int tm2r_bom31_b_snd, bom16_snd, mecha00_snd;

// The nine sounds in the manifest's order, each with three buffers. A file that
// cannot be loaded leaves its handle at -1 and the game goes on silently for it.
void LoadSounds();
// Names the same files to the engine before start-up, so that they are decoded while
// the window and the device are made; the handles and the log stay as without.
void PrepareSounds();
// Names the tunes' files, read ahead and kept for every time a tune starts.
void PrepareTunes();
// The file name of the sound held in `handle`, one of the variables above; null for
// any other address.
const char* SoundFileName(const int* handle);
