// The volume curve: decibels of the square of the level's share of 255.
#include "sound/sound_levels.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSilentAttenuation = -10000;

} // namespace

int VolumeLevelToAttenuation(int level)
{
    if (level <= 0) return kSilentAttenuation;
    if (level >= kFullVolumeLevel) return 0;
    return int(std::lround(4000.0 * std::log10(double(level) / kFullVolumeLevel)));
}

int PanLevelToMixerPan(int pan)
{
    const int farSide = -VolumeLevelToAttenuation(kFullPanLevel - std::abs(pan));
    return pan < 0 ? -farSide : farSide;
}
