// A sound's volume, pan, frequency and volume group as a game sets them: kept in the
// handle for every later start and applied at once to each of its buffers, playing or not.
#include "sound/sound_controls.h"
#include "sound/sound_levels.h"
#include "sound/sound_playback.h"

#include "core/last_error.h"

#include <mutex>

namespace {

// Hz bounds for an explicit rate, matching the range in the error text.
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 200000;

// All four settings are pushed to every buffer, not only the one that changed, so overlapping
// plays of the sound change together.
void ApplyToEveryBuffer(const SoundData& data)
{
    for (int i = 0; i < data.bufferCount; ++i) ApplyBufferSettings(data, data.buffers[i].buffer);
}

} // namespace

int SetSoundVolumeFor(const char* call, Handle handle, int volume)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor(call, handle);
    if (data == nullptr) return -1;
    // The handle is looked up before the range check, so an invalid handle is reported first.
    if (volume < 0 || volume > kFullVolumeLevel)
        return SetLastErrorText("%s: volume %d out of range 0..255", call, volume);
    // The game's level is kept as its distance below full, so 0 means unchanged since loading.
    // Volume 200 gives volumeCut 55, and GetSoundVolume returns 255 - 55 = 200.
    data->volumeCut = kFullVolumeLevel - volume;
    // The mixer gets the converted attenuation. volumeCut alone lets GetSoundVolume answer without
    // reversing that conversion.
    data->volume = VolumeLevelToAttenuation(volume);
    ApplyToEveryBuffer(*data);
    return 0;
}

int SetSoundVolume(int handle, int volume) { return SetSoundVolumeFor("SetSoundVolume", handle, volume); }

int GetSoundVolume(int handle)
{
    std::lock_guard guard(Sound().lock);
    const SoundData* data = FindSoundFor("GetSoundVolume", handle);
    return data == nullptr ? -1 : kFullVolumeLevel - data->volumeCut;
}

int SetSoundPan(int handle, int pan)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("SetSoundPan", handle);
    if (data == nullptr) return -1;
    if (pan < -kFullPanLevel || pan > kFullPanLevel)
        return SetLastErrorText("SetSoundPan: pan %d out of range -255..255", pan);
    // panLevel keeps the game's value for GetSoundPan; pan holds the mixer's form.
    data->panLevel = pan;
    data->pan = PanLevelToMixerPan(pan);
    ApplyToEveryBuffer(*data);
    return 0;
}

int GetSoundPan(int handle)
{
    std::lock_guard guard(Sound().lock);
    const SoundData* data = FindSoundFor("GetSoundPan", handle);
    // kSoundPanError is returned instead of -1, because -1 is a valid pan.
    return data == nullptr ? kSoundPanError : data->panLevel;
}

int SetSoundFrequency(int handle, int frequency)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("SetSoundFrequency", handle);
    if (data == nullptr) return -1;
    // Both 0 and -1 select the file's own rate and are stored as 0. Setting -1 on a 22050 Hz file
    // makes GetSoundFrequency return 22050.
    const bool ownRate = frequency == 0 || frequency == -1;
    if (!ownRate && (frequency < kMinFrequency || frequency > kMaxFrequency))
        return SetLastErrorText("SetSoundFrequency: frequency %d Hz out of range 100..200000 (0 or -1: the file's own rate)",
                                frequency);
    data->frequency = ownRate ? 0 : frequency;
    ApplyToEveryBuffer(*data);
    return 0;
}

int SetSoundVolumeGroup(int handle, int group)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("SetSoundVolumeGroup", handle);
    if (data == nullptr) return -1;
    if (group != kSoundGroupEffects && group != kSoundGroupMusic)
        return SetLastErrorText("SetSoundVolumeGroup: group %d is neither kSoundGroupEffects (0) nor kSoundGroupMusic (1)",
                                group);
    // Only the two checked values reach this line, so anything but music is stored as effects.
    data->group = group == kSoundGroupMusic ? MixerGroup::Music : MixerGroup::Effects;
    ApplyToEveryBuffer(*data);
    return 0;
}

int GetSoundFrequency(int handle)
{
    std::lock_guard guard(Sound().lock);
    const SoundData* data = FindSoundFor("GetSoundFrequency", handle);
    if (data == nullptr) return -1;
    return data->frequency != 0 ? data->frequency : int(data->format.samplesPerSecond);
}

// All checks run first under the lock, so a bad pan cannot leave the volume already changed.
int StartSound(int handle, int playType, int fromTop, int volume, int pan)
{
    {
        std::lock_guard guard(Sound().lock);
        if (FindSoundFor("StartSound", handle) == nullptr) return -1;
        if (volume < 0 || volume > kFullVolumeLevel)
            return SetLastErrorText("StartSound: volume %d out of range 0..255", volume);
        if (pan < -kFullPanLevel || pan > kFullPanLevel)
            return SetLastErrorText("StartSound: pan %d out of range -255..255", pan);
    }
    // The setters take the lock again on their own. It has been released before StartSound, so a
    // kPlayAndWait wait does not hold it.
    if (SetSoundVolume(handle, volume) != 0 || SetSoundPan(handle, pan) != 0) return -1;
    return StartSound(handle, playType, fromTop);
}
