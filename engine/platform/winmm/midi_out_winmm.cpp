// The system's MIDI output through winmm: the MIDI mapper (the output the user chose in
// the system's settings) opened once, short messages sent as they come, and
// system-exclusive messages sent whole before the next message goes.
#include "platform/winmm/midi_out_calls.h"

#include "platform/platform_mixer.h"
#include "platform/platform_window.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

namespace {

HMIDIOUT output = nullptr;

// A long message is sent in a moment by a software synthesiser, and at 3125 bytes a
// second down a MIDI cable; an output that takes far longer than that is reset.
constexpr DWORD kLongMessageSlackMilliseconds = 1000;
constexpr DWORD kCableBytesPerSecond = 3125;

bool OpenSystemOutput()
{
    if (midiOutOpen(&output, MIDI_MAPPER, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) return true;
    output = nullptr;
    return false;
}

void SendShortMessage(uint32_t message) { midiOutShortMsg(output, message); }

void WaitForLongMessage(MIDIHDR& header, DWORD bytes)
{
    const DWORD limit = kLongMessageSlackMilliseconds + bytes * 1000 / kCableBytesPerSecond;
    for (DWORD waited = 0; (header.dwFlags & MHDR_DONE) == 0 && waited < limit; ++waited) Sleep(1);
    if ((header.dwFlags & MHDR_DONE) == 0) midiOutReset(output);
}

void SendLongMessage(std::span<const uint8_t> message)
{
    std::vector<char> bytes(message.begin(), message.end());
    MIDIHDR header{};
    header.lpData = bytes.data();
    header.dwBufferLength = DWORD(bytes.size());
    if (midiOutPrepareHeader(output, &header, sizeof header) != MMSYSERR_NOERROR) return;
    if (midiOutLongMsg(output, &header, sizeof header) == MMSYSERR_NOERROR) WaitForLongMessage(header, DWORD(bytes.size()));
    midiOutUnprepareHeader(output, &header, sizeof header);
}

void ResetOutput() { midiOutReset(output); }

void CloseOutput()
{
    midiOutClose(output);
    output = nullptr;
}

double MusicGain() { return PlatformMixerGroupGain(MixerGroup::Music); }

const MidiOutCalls kSystemCalls{OpenSystemOutput, SendShortMessage, SendLongMessage, ResetOutput,
                                CloseOutput,      PlatformPostMusicEnd, MusicGain};

} // namespace

const MidiOutCalls& SystemMidiOutCalls() { return kSystemCalls; }
