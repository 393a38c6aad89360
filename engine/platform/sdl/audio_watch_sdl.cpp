// Follows the audio device while the mixer runs. A device the system removes
// (SDL_AUDIODEVICEREMOVED) is closed and the mix goes on silently at the device's
// pace; while silent the device is opened again every few seconds, and at once when
// the system reports a new output device (SDL_AUDIODEVICEADDED), and the mix plays
// there from where it has got to. One worker thread closes, paces and opens, so that
// no frame of the game waits on the audio system; SDL's event watch, called on
// whichever thread sends the event, only raises flags for it.
#include "platform/mixer/mixer_silence.h"
#include "platform/platform_mixer.h"
#include "platform/platform_thread.h"
#include "platform/sdl/audio_device_sdl.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kOpenAgainPeriod = std::chrono::seconds(3);
constexpr auto kPacePeriod = std::chrono::milliseconds(10);

struct AudioWatch {
    std::mutex lock; // guards the fields up to the atomics
    std::condition_variable wake;
    bool stopping = false;
    SDL_AudioDeviceID removed = 0; // reported removed, still to be closed
    bool added = false;            // an output device was reported while silent
    std::string reason;            // why the output last fell silent
    std::atomic<SDL_AudioDeviceID> playing{0};
    std::atomic<MixerOutput> output{MixerOutput::Device};
    std::atomic<int> silences{0};
    PlatformThread worker;
};

AudioWatch watch;

// Under the lock.
void FallSilent(const std::string& reason)
{
    watch.reason = reason;
    watch.output = MixerOutput::Silent;
    ++watch.silences;
}

void NoteDeviceRemoved(SDL_AudioDeviceID id)
{
    if (id == 0 || id != watch.playing) return;
    watch.playing = 0;
    watch.removed = id;
    FallSilent("the audio device was removed");
}

int SDLCALL WatchDeviceEvents(void*, SDL_Event* event)
{
    const bool removed = event->type == SDL_AUDIODEVICEREMOVED;
    if ((!removed && event->type != SDL_AUDIODEVICEADDED) || event->adevice.iscapture != 0) return 0;
    std::lock_guard hold(watch.lock);
    if (removed) NoteDeviceRemoved(event->adevice.which);
    else watch.added = watch.output == MixerOutput::Silent;
    watch.wake.notify_one();
    return 0;
}

// Each step below is entered and left with the lock held and lets it go around the
// audio system's calls, which may block.
void CloseRemovedDevice(std::unique_lock<std::mutex>& hold)
{
    const SDL_AudioDeviceID id = watch.removed;
    hold.unlock();
    SDL_CloseAudioDevice(id);
    hold.lock();
    watch.removed = 0;
}

// Tried only while the system lists an output device: on a machine without any,
// each attempt would only fill standard error with the sound library's complaints.
void OpenDeviceAgain(std::unique_lock<std::mutex>& hold)
{
    watch.added = false;
    hold.unlock();
    std::string error; // the fall's own reason stays the one told
    const SDL_AudioDeviceID id = SDL_GetNumAudioDevices(0) > 0 ? SdlOpenAudioDevice(false, &error) : 0;
    hold.lock();
    if (id == 0) return;
    watch.playing = id;
    watch.output = MixerOutput::Device;
    SDL_PauseAudioDevice(id, 0); // the pace below has stopped: one puller at a time
}

void MixSilently(std::unique_lock<std::mutex>& hold, SilentPace& pace)
{
    hold.unlock();
    pace.MixDueFrames();
    hold.lock();
    watch.wake.wait_for(hold, kPacePeriod);
}

void RunWatch()
{
    SilentPace pace;
    pace.Restart();
    Clock::time_point nextOpen = Clock::now() + kOpenAgainPeriod;
    std::unique_lock hold(watch.lock);
    while (!watch.stopping) {
        if (watch.removed != 0) {
            CloseRemovedDevice(hold);
            pace.Restart();
            nextOpen = Clock::now() + kOpenAgainPeriod;
        } else if (watch.output != MixerOutput::Silent) {
            watch.wake.wait(hold);
        } else if (watch.added || Clock::now() >= nextOpen) {
            OpenDeviceAgain(hold);
            nextOpen = Clock::now() + kOpenAgainPeriod;
        } else {
            MixSilently(hold, pace);
        }
    }
    hold.unlock();
    SDL_TLSCleanup(); // SDL keeps this thread's error text until told
}

void ResetWatch(SDL_AudioDeviceID playing, MixerOutput output, const std::string& reason)
{
    std::lock_guard hold(watch.lock);
    watch.stopping = false;
    watch.removed = 0;
    watch.added = false;
    watch.reason = reason;
    watch.playing = playing;
    watch.output = output;
    watch.silences = output == MixerOutput::Device ? 0 : 1;
}

} // namespace

void SdlClearAudioWatch() { ResetWatch(0, MixerOutput::Device, ""); }

void SdlStartAudioWatch(SDL_AudioDeviceID playing, const std::string& error)
{
    if (playing != 0) ResetWatch(playing, MixerOutput::Device, "");
    else ResetWatch(0, MixerOutput::Silent, error);
    SDL_AddEventWatch(WatchDeviceEvents, nullptr);
    watch.worker = PlatformThread("korvex-audio", RunWatch);
}

void SdlStopAudioWatch()
{
    SDL_DelEventWatch(WatchDeviceEvents, nullptr);
    {
        std::lock_guard hold(watch.lock);
        watch.stopping = true;
        watch.wake.notify_one();
    }
    watch.worker.Join();
    if (watch.removed != 0) SDL_CloseAudioDevice(watch.removed);
    if (watch.playing != 0) SDL_CloseAudioDevice(watch.playing);
    SdlClearAudioWatch();
}

void SdlReportNoAudioSystem(const std::string& error) { ResetWatch(0, MixerOutput::NoAudioSystem, error); }

MixerOutput PlatformMixerOutput() { return watch.output; }

int PlatformMixerSilenceCount() { return watch.silences; }

std::string PlatformMixerSilenceReason()
{
    std::lock_guard hold(watch.lock);
    return watch.reason;
}

void PlatformMixerReportDeviceRemoved()
{
    SDL_Event event{};
    event.adevice.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = watch.playing;
    SDL_PushEvent(&event);
}

void PlatformMixerReportDeviceAdded()
{
    SDL_Event event{};
    event.adevice.type = SDL_AUDIODEVICEADDED;
    SDL_PushEvent(&event);
}
