// The 0..255 volume and -255..255 pan a game gives, in the mixer's hundredths of a
// decibel. The amplitude follows the square of volume / 255, the curve the player's
// effects and music volumes follow too, so 255 leaves the samples untouched.
#pragma once

constexpr int kFullVolumeLevel = 255;
constexpr int kFullPanLevel = 255;

// -10000 (silent) at 0 .. 0 at 255: round(4000 x log10(level / 255)).
int VolumeLevelToAttenuation(int level);
// The far side plays as at volume 255 - |pan|, the near side as loaded; positive pans
// go right, as the mixer's do.
int PanLevelToMixerPan(int pan);
