// MIDI events turned into the output's messages. Silence and the end of a pass are made
// of the channel-mode and controller messages every General MIDI device knows, so that
// they act the same on any output the system has.
#include "platform/winmm/midi_out_sink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kControlChange = 0xB0;
constexpr int kProgramChange = 0xC0;
constexpr int kSysexStart = 0xF0;
constexpr int kSysexEnd = 0xF7;
constexpr int kVolumeController = 7;
constexpr int kDefaultVolume = 100;

// The controller messages that silence a channel and return it to the General MIDI
// defaults, in order: All Sound Off (120), Reset All Controllers (121), bank select
// (0, 32), pan 64, reverb 40, chorus 0, then a pitch-bend range of two semitones
// (registered parameter 0) and the parameter deselected. The program and the volume follow.
constexpr std::array<std::array<int, 2>, 13> kDefaultControllers{
    {{120, 0}, {121, 0}, {0, 0}, {32, 0}, {10, 64}, {91, 40}, {93, 0}, {101, 0}, {100, 0}, {6, 2}, {38, 0},
     {101, 127}, {100, 127}}};

// The opening bytes of the system-exclusive messages that return a device to its
// defaults, volumes included: General MIDI System On/Off, the GS reset and XG System On.
// kAnyByte stands for the device id.
constexpr int kAnyByte = -1;
struct ResetMessage {
    std::array<int, 7> bytes;
    size_t length;
};
constexpr std::array<ResetMessage, 3> kResetMessages{{{{0x7E, kAnyByte, 0x09}, 3},
                                                     {{0x41, kAnyByte, 0x42, 0x12, 0x40, 0x00, 0x7F}, 7},
                                                     {{0x43, kAnyByte, 0x4C, 0x00, 0x00, 0x7E, 0x00}, 7}}};

bool StartsWith(std::span<const uint8_t> body, const ResetMessage& reset)
{
    if (body.size() < reset.length) return false;
    for (size_t i = 0; i < reset.length; ++i) {
        if (reset.bytes[i] != kAnyByte && body[i] != reset.bytes[i]) return false;
    }
    return true;
}

bool ResetsDevice(std::span<const uint8_t> body)
{
    return std::any_of(kResetMessages.begin(), kResetMessages.end(),
                       [&](const ResetMessage& reset) { return StartsWith(body, reset); });
}

uint32_t ShortMessage(int status, int data1, int data2) { return uint32_t(status | data1 << 8 | data2 << 16); }

} // namespace

MidiOutSink::MidiOutSink(const MidiOutCalls& calls) : calls_(&calls) { volumes_.fill(kDefaultVolume); }

void MidiOutSink::Send(const MidiSong& song, const MidiEvent& event)
{
    const int channel = event.status & 0x0F;
    if ((event.status & 0xF0) == kControlChange && event.data1 == kVolumeController) {
        volumes_[size_t(channel)] = event.data2;
        SendVolume(channel);
        return;
    }
    if (event.status != kSysexStart) {
        calls_->shortMessage(ShortMessage(event.status, event.data1, event.data2));
        return;
    }
    const std::span<const uint8_t> body(song.sysexData.data() + event.sysexOffset, event.sysexLength);
    std::vector<uint8_t> message{uint8_t(kSysexStart)};
    message.insert(message.end(), body.begin(), body.end());
    message.push_back(uint8_t(kSysexEnd));
    calls_->longMessage(message);
    if (!ResetsDevice(body)) return;
    volumes_.fill(kDefaultVolume);
    if (gain_ != 1.0) SendAllVolumes();
}

// The sustain and sostenuto pedals are let go first, since All Notes Off leaves the
// notes they hold sounding.
void MidiOutSink::ReleaseNotes()
{
    for (int channel = 0; channel < kChannels; ++channel) {
        SendControl(channel, 64, 0);
        SendControl(channel, 66, 0);
        SendControl(channel, 123, 0);
    }
}

void MidiOutSink::Silence()
{
    calls_->reset();
    volumes_.fill(kDefaultVolume);
    for (int channel = 0; channel < kChannels; ++channel) {
        for (const auto& [controller, value] : kDefaultControllers) SendControl(channel, controller, value);
        calls_->shortMessage(ShortMessage(kProgramChange | channel, 0, 0));
        SendVolume(channel);
    }
}

void MidiOutSink::CutSounds()
{
    for (int channel = 0; channel < kChannels; ++channel) SendControl(channel, 120, 0);
}

void MidiOutSink::SetGain(double gain)
{
    gain = std::clamp(gain, 0.0, 1.0);
    if (gain == gain_) return;
    gain_ = gain;
    SendAllVolumes();
}

void MidiOutSink::SendControl(int channel, int controller, int value)
{
    calls_->shortMessage(ShortMessage(kControlChange | channel, controller, value));
}

// A channel's volume controller scales its amplitude by the square of its value (the
// General MIDI curve, 40 log10(value / 127) dB), so the value takes the gain's root.
void MidiOutSink::SendVolume(int channel)
{
    const long value = std::lround(volumes_[size_t(channel)] * std::sqrt(gain_));
    SendControl(channel, kVolumeController, int(value));
}

void MidiOutSink::SendAllVolumes()
{
    for (int channel = 0; channel < kChannels; ++channel) SendVolume(channel);
}
