// Axis conversions for pad readings.
#include "input/pad_axes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kRawMax = 32767;
constexpr int64_t kWhole = 1000; // dead zones are thousandths of the travel
constexpr int kLargestDeadZone = 999;
constexpr int kDirectionDeadZone = 350;
constexpr int kAxisMax = 1000;

} // namespace

int ScaleAxis(int raw, int deadZone)
{
    deadZone = std::clamp(deadZone, 0, kLargestDeadZone);
    const int64_t magnitude = std::min<int64_t>(raw < 0 ? -int64_t(raw) : int64_t(raw), kRawMax);
    // In thousandths of the raw range, so the dead zone compares exactly.
    const int64_t past = magnitude * kWhole - kRawMax * deadZone;
    if (past <= 0) return 0;
    const int64_t span = kRawMax * (kWhole - deadZone);
    const int value = int((past * kAxisMax + span / 2) / span);
    return raw < 0 ? -value : value;
}

int PadAxisValue(int raw) { return ScaleAxis(raw, kDirectionDeadZone); }

int JoystickPositionToAxis(int position)
{
    switch (position) {
    case 0: return -kAxisMax;
    case 0x7FFF: return 0;
    case 0xFFFF: return kAxisMax;
    default: break;
    }
    if (position >= 1 && position <= 0x3FFF) return (position - 0x4000) * kAxisMax / 0x4000;
    if (position >= 0xC001 && position <= 0xFFFE) return (position - 0xC000) * kAxisMax / 0x4000;
    return 0;
}
