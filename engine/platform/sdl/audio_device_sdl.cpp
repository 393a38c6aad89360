// The audio output device on SDL2: stereo signed 16-bit frames at 44100 Hz (or the
// rate the device takes), filled from the software mixer on SDL's audio thread. A
// start that cannot open a device leaves the mixer running silently, watched by
// audio_watch_sdl.cpp until a device opens.
#include "platform/mixer/mixer_state.h"
#include "platform/sdl/audio_device_sdl.h"

#include <mutex>
#include <string>

namespace {

constexpr int kDeviceFrames = 512; // 11.6 ms at 44100 Hz

struct AudioDevice {
    bool systemStarted = false;
    std::string error;
    std::string name;
};

AudioDevice device;

// The device asked for, read by the watch's thread when it opens one again.
struct ChosenDevice {
    std::mutex lock;
    std::string name; // "" for the default device
};

ChosenDevice chosen;

std::string ChosenDeviceName()
{
    std::lock_guard hold(chosen.lock);
    return chosen.name;
}

void SDLCALL FillDevice(void*, Uint8* stream, int length)
{
    MixerRender(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
}

MixerStartResult OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.error = SDL_GetError();
        SdlReportNoAudioSystem(device.error);
        return MixerStartResult::NoAudioSystem;
    }
    device.systemStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    device.name = driver != nullptr ? driver : "";
    const SDL_AudioDeviceID id = SdlOpenAudioDevice(true, &device.error);
    if (id != 0) SDL_PauseAudioDevice(id, 0);
    SdlStartAudioWatch(id, device.error);
    return id != 0 ? MixerStartResult::Started : MixerStartResult::NoDevice;
}

} // namespace

SDL_AudioDeviceID SdlOpenAudioDevice(bool rateMayChange, std::string* error)
{
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer().sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = FillDevice;
    SDL_AudioSpec obtained{};
    const std::string name = ChosenDeviceName();
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &wanted, &obtained,
                                                     rateMayChange ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0);
    if (id == 0) *error = SDL_GetError();
    else if (rateMayChange) Mixer().sampleRate = obtained.freq;
    return id;
}

MixerStartResult PlatformMixerStart()
{
    MixerState& mixer = Mixer();
    mixer.sampleRate = kDefaultSampleRate;
    mixer.limiter = {};
    SdlClearAudioWatch();
    if (mixer.offline) return MixerStartResult::Started;
    return OpenDevice();
}

void PlatformMixerStop()
{
    if (device.systemStarted) {
        SdlStopAudioWatch(); // closes the device, which waits for the audio thread
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = AudioDevice{};
    Mixer().sources = {};
    PlatformMixerSetObserver(nullptr, nullptr);
}

void PlatformMixerSetOffline(bool offline) { Mixer().offline = offline; }

bool PlatformMixerIsOffline() { return Mixer().offline; }

const char* PlatformMixerError() { return device.error.c_str(); }

const char* PlatformMixerDeviceName() { return device.name.c_str(); }

void PlatformMixerUseDevice(const char* name)
{
    std::lock_guard hold(chosen.lock);
    chosen.name = name != nullptr ? name : "";
}
