// Pad slots: opening and closing devices as they come and go, and reading each one
// into the joystick layout of the pad state (axes -1000..1000 with the dead zone,
// buttons with bit 7 held).
#include "input/pads.h"

#include <korvex/core.h>
#include "core/system_info.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include <korvex/input.h>
#include "input/pad_axes.h"
#include "platform/platform_input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

// Names are cut to at most this many bytes at a character boundary of the system code page, so a
// multibyte character is never split.
constexpr size_t kNameLimit = 259;
// PadBits reports only buttons[0..23], one bit each from kPadButton1 upward.
constexpr int kStateButtons = 24;
// A held button is stored as this bit in PadState; a released one as 0.
constexpr uint8_t kHeld = 0x80;

// The reading after translation: axes scaled by PadAxisValue, each button 0 or kHeld, and the hat
// copied as the device gave it.
struct PadState {
    int32_t x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
    std::array<uint8_t, kPadButtonSlots> buttons{};
    uint8_t hat = 0;
};

// A slot is empty exactly when device is null; every removal resets the whole record, so an empty
// slot also holds default names, id and state.
struct PadRecord {
    PadDevice* device = nullptr;
    // The id from PlatformPadId, -1 while empty; DeviceOpen and PadRemoved match on it.
    int deviceId = -1;
    PadState state;
    PadReading reading; // as the device gave it at the last refresh
    std::string registeredName;
    std::string productName;
};

struct PadTable {
    // The slot index is the pad number callers pass in, 0..kMaxPads-1.
    std::array<PadRecord, kMaxPads> pads;
    // lastUpdate and updated gate UpdateDevices; updated false forces the next refresh whatever
    // the time.
    int lastUpdate = 0;
    bool updated = false;
};

PadTable table;

std::string CutName(const std::string& name)
{
    return std::string(CutAtCharacterBoundary(name, kNameLimit, CurrentSystemInfo().systemCodePage));
}

bool DeviceOpen(int deviceId)
{
    // Only occupied slots count, so the -1 left in empty slots never matches.
    for (const PadRecord& pad : table.pads)
        if (pad.device != nullptr && pad.deviceId == deviceId) return true;
    return false;
}

PadRecord* FreeSlot()
{
    // The lowest empty slot, so a new pad takes the first free number.
    for (PadRecord& pad : table.pads)
        if (pad.device == nullptr) return &pad;
    return nullptr;
}

// Opens one device into a free slot: true when it was added.
bool AddPad(int deviceIndex)
{
    const int deviceId = PlatformPadDeviceId(deviceIndex);
    PadRecord* slot = FreeSlot();
    // Checked before anything is logged: a negative id, a device already open or a full table ends
    // here with nothing changed.
    if (deviceId < 0 || DeviceOpen(deviceId) || slot == nullptr) return false;
    LogWrite("入力装置を見つけました\n");
    PadDeviceInfo info;
    PadDevice* device = PlatformOpenPad(deviceIndex, &info);
    if (device == nullptr) {
        LogWrite("入力装置の取得に失敗しました\n");
        return false;
    }
    *slot = PadRecord{};
    slot->device = device;
    // The stored id comes from the opened device; PadRemoved must be given this same id.
    slot->deviceId = PlatformPadId(device);
    slot->registeredName = CutName(info.registeredName);
    slot->productName = CutName(info.productName);
    LogIndent();
    LogPrintf("デバイスの登録名:%s", slot->registeredName.c_str());
    LogPrintf("デバイスの製品登録名:%s", slot->productName.c_str());
    LogUnindent();
    LogWrite("ジョイパッドの追加は正常に終了しました\n");
    return true;
}

// Device state is brought up to date at most once per millisecond; readings between
// come from the state the message pump keeps current.
void UpdateDevices()
{
    const int now = GetMilliseconds();
    // Pads read in the same millisecond share one platform update: PadBits(0) and PadBits(1) at
    // 5000 ms update once, and a read at 5001 ms updates again.
    if (table.updated && now == table.lastUpdate) return;
    table.updated = true;
    table.lastUpdate = now;
    PlatformUpdatePads();
}

void RefreshPad(PadRecord& pad)
{
    // Cleared before the device check so an empty slot, or a failed read below, leaves a pad at
    // rest with all values 0.
    pad.state = PadState{};
    pad.reading = PadReading{};
    if (pad.device == nullptr) return;
    UpdateDevices();
    PadReading& reading = pad.reading;
    // On a failed read the cleared reading and state stand.
    if (!PlatformReadPad(pad.device, &reading)) return;
    // reading.axes[i] feeds the i-th pointer, so the order here fixes which raw axis becomes x, y,
    // z, rx, ry and rz.
    int32_t* const axes[kPadAxisCount] = {&pad.state.x,  &pad.state.y,  &pad.state.z,
                                          &pad.state.rx, &pad.state.ry, &pad.state.rz};
    for (size_t i = 0; i < size_t(kPadAxisCount); ++i) *axes[i] = PadAxisValue(reading.axes[i]);
    // Any nonzero raw button value counts as held.
    for (size_t i = 0; i < size_t(kPadButtonSlots); ++i) pad.state.buttons[i] = reading.buttons[i] ? kHeld : 0;
    pad.state.hat = reading.hat;
}

// A kPadAxis* control in the reading: the joystick layout's X and Y are the left
// stick, Rx and Ry the right one.
int RawAxis(const PadReading& reading, int axis)
{
    // Reads the raw reading, not the scaled state, so ScaleAxis in PadAxis applies the caller's
    // own dead zone; raw axes 2 and 5 are not reachable here, and an unknown axis gives 0.
    switch (axis) {
    case kPadAxisLeftX: return reading.axes[0];
    case kPadAxisLeftY: return reading.axes[1];
    case kPadAxisRightX: return reading.axes[3];
    case kPadAxisRightY: return reading.axes[4];
    case kPadAxisLeftTrigger: return reading.triggers[0];
    case kPadAxisRightTrigger: return reading.triggers[1];
    default: return 0;
    }
}

} // namespace

int PadsOpenAttached()
{
    int added = 0;
    const int devices = PlatformPadDeviceCount();
    // Every index from 0 is tried, stopping once the table is full; AddPad skips ids already open,
    // so running this again adds only new devices, e.g. three devices with one already open
    // returns 2.
    for (int index = 0; index < devices && FreeSlot() != nullptr; ++index) added += AddPad(index) ? 1 : 0;
    return added;
}

void PadRemoved(int deviceId)
{
    // Every slot with the id is closed and emptied; the other pads keep their numbers, and an
    // unknown id changes nothing.
    for (PadRecord& pad : table.pads) {
        if (pad.device == nullptr || pad.deviceId != deviceId) continue;
        PlatformClosePad(pad.device);
        pad = PadRecord{};
    }
}

void PadsCloseAll()
{
    // Every slot is closed and reset, empty ones included; clearing updated makes the next read
    // update the devices.
    for (PadRecord& pad : table.pads) {
        PlatformClosePad(pad.device);
        pad = PadRecord{};
    }
    table.updated = false;
}

void PadsReadAfresh() { table.updated = false; }

int PadBits(int padIndex)
{
    // An out-of-range index gives 0; an empty slot also gives 0 through the cleared state.
    if (padIndex < 0 || padIndex >= kMaxPads) return 0;
    PadRecord& pad = table.pads[size_t(padIndex)];
    RefreshPad(pad);
    int bits = 0;
    // The stick and the D-pad (hat) both give directions.
    if (pad.state.x < 0 || (pad.state.hat & kPadHatLeft)) bits |= kPadLeft;
    if (pad.state.x > 0 || (pad.state.hat & kPadHatRight)) bits |= kPadRight;
    if (pad.state.y < 0 || (pad.state.hat & kPadHatUp)) bits |= kPadUp;
    if (pad.state.y > 0 || (pad.state.hat & kPadHatDown)) bits |= kPadDown;
    for (int button = 1; button <= kStateButtons; ++button)
        if (pad.state.buttons[size_t(button - 1)] & kHeld) bits |= kPadButton1 << (button - 1);
    return bits;
}

int PadAxis(int padIndex, int axis, int deadZone)
{
    // Checked before indexing, so an empty or out-of-range slot returns 0 without reading any
    // device.
    if (!PadPluggedIn(padIndex)) return 0;
    PadRecord& pad = table.pads[size_t(padIndex)];
    RefreshPad(pad);
    return ScaleAxis(RawAxis(pad.reading, axis), deadZone);
}

int PadCount()
{
    int count = 0;
    // Counts occupied slots, not the highest number: pads in slots 0 and 2 give 2.
    for (const PadRecord& pad : table.pads) count += pad.device != nullptr ? 1 : 0;
    return count;
}

bool PadPluggedIn(int padIndex)
{
    return padIndex >= 0 && padIndex < kMaxPads && table.pads[size_t(padIndex)].device != nullptr;
}

const char* PadName(int padIndex)
{
    // Points into the slot's string, so it is valid only until that slot is reset or reused.
    return PadPluggedIn(padIndex) ? table.pads[size_t(padIndex)].registeredName.c_str() : "";
}

bool PadRumble(int padIndex, int strength, int milliseconds, std::string* error)
{
    // error is written through without a null check on this path.
    if (!PadPluggedIn(padIndex)) {
        *error = "no pad is plugged in as that number";
        return false;
    }
    // Strength is clamped to 0..65535 (70000 becomes 65535, -5 becomes 0) and a negative duration
    // becomes 0.
    return PlatformRumblePad(table.pads[size_t(padIndex)].device, uint16_t(std::clamp(strength, 0, 65535)),
                             uint32_t(std::max(milliseconds, 0)), error);
}
