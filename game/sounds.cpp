// The game's sound load list.
#include "sounds.h"

#include <korvex/sound.h>

namespace {

struct SoundFile {
    const char* name;
    int* handle;
    int volumeGroup = kSoundGroupEffects;
};

constexpr int kOverlappingPlays = 3;

constexpr SoundFile kSounds[] = {
    {"Data\\tm2r_crash28r.wav", &tm2r_crash28r_snd},
    {"Data\\tm2r_bom34.wav", &tm2r_bom34_snd},
    {"Data\\CarStopB@11.wav", &car_stop_snd},
    {"Data\\tm2_gun000.wav", &tm2_gun000_snd},
    {"Data\\015_bio-sunshine.MP3", &bio_sunshine_snd, kSoundGroupMusic}, // stage 4's tune: the music volume's
    {"Data\\power26.wav", &power26_snd},
    {"Data\\tm2r_bom31_b.wav", &tm2r_bom31_b_snd},
    {"Data\\bom16.wav", &bom16_snd},
    {"Data\\mecha00.wav", &mecha00_snd},
};

// The tunes, as the screens and stages play them: read ahead and kept, so that a tune
// starts without opening its file.
constexpr const char* kTunes[] = {
    "Data\\otokonoryugi.mid", "Data\\Trial.mid",       "Data\\diver.mid",
    "Data\\Mad_Broker.mid",   "Data\\bio-sunshine.mid", "Data\\Sunset_Sunflower.mid",
};

} // namespace

int tm2r_crash28r_snd = -1, tm2r_bom34_snd = -1, car_stop_snd = -1, tm2_gun000_snd = -1, bio_sunshine_snd = -1;
int power26_snd = -1, tm2r_bom31_b_snd = -1, bom16_snd = -1, mecha00_snd = -1;

void PrepareSounds()
{
    for (const SoundFile& file : kSounds) PrepareSoundFile(file.name);
}

void PrepareTunes()
{
    for (const char* tune : kTunes) PrepareMusicFile(tune);
}

void LoadSounds()
{
    for (const SoundFile& file : kSounds) {
        *file.handle = LoadSoundFile(file.name, kOverlappingPlays, -1);
        if (*file.handle != -1) SetSoundVolumeGroup(*file.handle, file.volumeGroup);
    }
}

const char* SoundFileName(const int* handle)
{
    for (const SoundFile& file : kSounds)
        if (file.handle == handle) return file.name;
    return nullptr;
}
