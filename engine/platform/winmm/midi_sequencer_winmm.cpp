// The MIDI sequencer on Windows: pieces play through the system's MIDI output, not
// through the mixer. A thread of its own, korvex-midiout, sends each event at its time
// with midiOutShortMsg and sleeps until the next; the calls of the main thread open,
// play and close pieces. Both hold the sequencer's lock, and every call wakes the thread,
// since the time of the next event may have changed.
#include "platform/platform_midi.h"

#include "platform/platform_thread.h"
#include "platform/winmm/midi_out_sequencer.h"

#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

struct SequencerThread {
    std::mutex lock;
    std::condition_variable wake;
    MidiOutSequencer sequencer{SystemMidiOutCalls()};
    PlatformThread thread;
    bool stopping = false;

    void Stop()
    {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        wake.notify_one();
        thread.Join();
    }
    // A program that ends without shutting the engine down is not kept waiting for the thread.
    ~SequencerThread() { Stop(); }
};

SequencerThread state;

int64_t Now() { return std::chrono::duration_cast<Microseconds>(Clock::now().time_since_epoch()).count(); }

// A wait ends within a millisecond of its time only while the system's timer runs at
// its finest period; by default it ticks every 15.6 ms.
void RunSequencer()
{
    timeBeginPeriod(1);
    std::unique_lock guard(state.lock);
    while (!state.stopping) {
        const int64_t deadline = state.sequencer.Service(Now());
        if (deadline == MidiOutSequencer::kNoDeadline) state.wake.wait(guard);
        else state.wake.wait_until(guard, Clock::time_point(Microseconds(deadline)));
    }
    timeEndPeriod(1);
}

// Runs `operation` on the sequencer under its lock with the time now, and wakes the thread.
template <typename Operation>
auto Locked(Operation operation)
{
    std::lock_guard guard(state.lock);
    state.wake.notify_one();
    return operation(state.sequencer, Now());
}

} // namespace

void PlatformMidiPrepare()
{
    Locked([](MidiOutSequencer& sequencer, int64_t) { return sequencer.OpenOutput(); });
}

int PlatformMidiOpen(const std::string& path, MidiOpenProblem& problem)
{
    const int device = Locked([&](MidiOutSequencer& sequencer, int64_t) { return sequencer.Open(path, problem); });
    if (device > 0 && !state.thread.Running()) {
        state.stopping = false;
        state.thread = PlatformThread("korvex-midiout", RunSequencer);
    }
    return device;
}

bool PlatformMidiPlay(int device, bool loop)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t now) { return sequencer.Play(device, loop, now); });
}

void PlatformMidiClose(int device)
{
    Locked([&](MidiOutSequencer& sequencer, int64_t) { sequencer.Close(device); });
}

bool PlatformMidiSetPaused(int device, bool paused)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t now) { return sequencer.SetPaused(device, paused, now); });
}

bool PlatformMidiSetVolume(int device, int attenuation)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t) { return sequencer.SetVolume(device, attenuation); });
}

long long PlatformMidiPosition(int device)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t now) { return sequencer.Position(device, now); });
}

long long PlatformMidiLength(int device)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t) { return sequencer.Length(device); });
}

bool PlatformMidiSeek(int device, long long milliseconds)
{
    return Locked([&](MidiOutSequencer& sequencer, int64_t now) { return sequencer.Seek(device, milliseconds, now); });
}

void PlatformMidiShutdown()
{
    state.Stop();
    Locked([](MidiOutSequencer& sequencer, int64_t) { sequencer.Shutdown(); });
}

void ReplaceMidiOutCalls(const MidiOutCalls& calls)
{
    Locked([&](MidiOutSequencer& sequencer, int64_t) {
        sequencer.Shutdown();
        sequencer = MidiOutSequencer(calls);
    });
}
