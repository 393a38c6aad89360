// The audio output device on SDL2: stereo signed 16-bit frames at 44100 Hz (or the
// rate the device takes), filled from the software mixer on SDL's audio thread.
#include "platform/mixer/mixer_state.h"

#include <SDL.h>

#include <string>

namespace {

constexpr int kDeviceFrames = 512; // 11.6 ms at 44100 Hz

struct AudioDevice {
    SDL_AudioDeviceID id = 0;
    std::string error;
    std::string name;
};

AudioDevice device;

void SDLCALL FillDevice(void*, Uint8* stream, int length)
{
    MixerRender(reinterpret_cast<int16_t*>(stream), length / int(2 * sizeof(int16_t)));
}

MixerStartResult OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.error = SDL_GetError();
        return MixerStartResult::NoAudioSystem;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kDefaultSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = FillDevice;
    SDL_AudioSpec obtained{};
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device.id == 0) {
        device.error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return MixerStartResult::NoDevice;
    }
    Mixer().sampleRate = obtained.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    device.name = driver != nullptr ? driver : "";
    SDL_PauseAudioDevice(device.id, 0);
    return MixerStartResult::Started;
}

} // namespace

MixerStartResult PlatformMixerStart()
{
    MixerState& mixer = Mixer();
    mixer.sampleRate = kDefaultSampleRate;
    mixer.limiter = {};
    if (mixer.offline) return MixerStartResult::Started;
    return OpenDevice();
}

void PlatformMixerStop()
{
    if (device.id != 0) {
        SDL_CloseAudioDevice(device.id); // waits for the audio thread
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
