// The audio device's faults against what the engine reports: no audio system at all,
// a device that will not open, and the device lost while sound plays. Where a device
// is missing the sound runs on silently: its calls keep working, sounds end in time,
// the log says so once, and the sound goes back to a device when one opens.
#include <korvex/core.h>
#include <korvex/sound.h>

#include "platform/platform_mixer.h"
#include "log_capture.h"
#include "sound/wav_image.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Fault { NoAudioSystem, DeviceWillNotOpen, DeviceLost };

// Pumps the engine's messages, as frames of a game would, until `done` holds or ten
// seconds have passed; the silent mix and the device watch run on their own threads.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A mono 16-bit sound of `frames` frames at 44100 Hz.
int LoadTone(int frames, int buffers = 1)
{
    const std::string image = WavImage(1, 44100, std::vector<int16_t>(size_t(frames), 1000));
    return LoadSoundFromImage(image.data(), int(image.size()), buffers, -1);
}

class AudioDeviceFault : public testing::Test {
protected:
    void TearDown() override
    {
        EngineShutdown();
        PlatformMixerUseDevice(nullptr);
    }

    // Starts the engine with `fault` made to happen: a driver that does not exist, a
    // device name no device has, or the playing device reported removed after start.
    void StartWith(Fault fault)
    {
        const std::string driver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
        if (fault == Fault::NoAudioSystem) setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        if (fault == Fault::DeviceWillNotOpen) PlatformMixerUseDevice("no-such-device");
        ChangeWindowMode(1);
        ASSERT_EQ(EngineStartup(), 0);
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        if (fault == Fault::DeviceLost) {
            ASSERT_EQ(GetSoundDeviceState(), kSoundDevicePlaying);
            PlatformMixerReportDeviceRemoved();
        }
    }

    int LinesSaying(const std::string& text) const
    {
        return int(std::count(log_.lines().begin(), log_.lines().end(), text));
    }

    TemporaryFolder folder_;
    WorkingDirectory workingDirectory_{folder_.path()};
    LogCapture log_;
};

struct FaultCase {
    const char* name;
    Fault fault;
    int state;
    const char* reason;
    int soundCalls;   // what loading, starting, asking and changing a sound return: 0 working, -1 failing
    int musicPlaying; // IsBackgroundMusicPlaying once a tune was started
};

const FaultCase kFaultCases[] = {
    {"NoAudioSystem", Fault::NoAudioSystem, kSoundDeviceMissing, "Audio target 'no-such-driver' not available", -1, 0},
    {"DeviceWillNotOpen", Fault::DeviceWillNotOpen, kSoundDeviceSilent, "No such device", 0, 1},
    {"DeviceLost", Fault::DeviceLost, kSoundDeviceSilent, "the audio device was removed", 0, 1},
};

class AudioDeviceFaultTable : public AudioDeviceFault, public testing::WithParamInterface<FaultCase> {};

TEST_P(AudioDeviceFaultTable, TheGamePlaysOnAndIsToldOnce)
{
    const FaultCase& fault = GetParam();
    StartWith(fault.fault);
    EXPECT_EQ(GetSoundDeviceState(), fault.state);
    EXPECT_EQ(SoundDeviceFault(), fault.reason);
    EXPECT_EQ(SoundDeviceFaultCount(), 1);

    const int sound = LoadTone(44100);
    EXPECT_EQ(sound == -1 ? -1 : 0, fault.soundCalls);
    EXPECT_EQ(StartSound(sound, kPlayLoop, 1), fault.soundCalls);
    EXPECT_EQ(IsSoundPlaying(sound), fault.soundCalls == 0 ? 1 : -1);
    EXPECT_EQ(SetSoundVolume(sound, 128), fault.soundCalls);
    EXPECT_EQ(PlayBackgroundMusic(SourcePath("tests/fixtures/sound", "tone.ogg").c_str(), kPlayLoop), fault.soundCalls);
    EXPECT_EQ(IsBackgroundMusicPlaying(), fault.musicPlaying);
    EXPECT_EQ(StopBackgroundMusic(), 0);

    PlatformMixerReportDeviceAdded(); // the device is tried again: the loss is not told again
    for (int frame = 0; frame < 30; ++frame) PumpMessages();
    EXPECT_EQ(LinesSaying(std::string("no audio device: ") + fault.reason + "; playing on silently"), 1) << log_;
    EXPECT_EQ(SoundDeviceFaultCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, AudioDeviceFaultTable, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// A sound played while no device opened ends when it would have; a loop keeps
// moving, and goes on on the device that opens later.
TEST_F(AudioDeviceFault, SilentSoundsEndInTimeAndPlayOnWhenADeviceOpens)
{
    StartWith(Fault::DeviceWillNotOpen);
    const int shortSound = LoadTone(4410); // a tenth of a second
    const int loop = LoadTone(44100);
    ASSERT_EQ(StartSound(shortSound, kPlayBackground, 1), 0);
    ASSERT_EQ(StartSound(loop, kPlayLoop, 1), 0);
    EXPECT_TRUE(PumpUntil([&] { return IsSoundPlaying(shortSound) == 0; }));
    const int position = GetSoundPosition(loop);
    EXPECT_TRUE(PumpUntil([&] { return GetSoundPosition(loop) != position; }));

    PlatformMixerUseDevice(nullptr);
    PlatformMixerReportDeviceAdded();
    EXPECT_TRUE(PumpUntil([] { return GetSoundDeviceState() == kSoundDevicePlaying; }));
    PumpMessages();
    EXPECT_EQ(SoundDeviceFault(), "No such device");
    EXPECT_EQ(LinesSaying("audio device back: the sound plays again"), 1) << log_;
    EXPECT_EQ(IsSoundPlaying(loop), 1);
    EXPECT_EQ(StartSound(shortSound, kPlayBackground, 1), 0);
    EXPECT_TRUE(PumpUntil([&] { return IsSoundPlaying(shortSound) == 0; }));
}

// A loop playing when its device goes keeps playing through the silence and on the
// device that replaces it; each loss is told once.
TEST_F(AudioDeviceFault, ALoopPlaysThroughEachLossAndEachLossIsToldOnce)
{
    StartWith(Fault::DeviceLost);
    const int loop = LoadTone(44100);
    ASSERT_EQ(StartSound(loop, kPlayLoop, 1), 0);
    for (int loss = 1; loss <= 2; ++loss) {
        if (loss == 2) PlatformMixerReportDeviceRemoved();
        EXPECT_EQ(GetSoundDeviceState(), kSoundDeviceSilent);
        EXPECT_EQ(SoundDeviceFaultCount(), loss);
        const int position = GetSoundPosition(loop);
        EXPECT_TRUE(PumpUntil([&] { return GetSoundPosition(loop) != position; }));
        PlatformMixerReportDeviceAdded();
        EXPECT_TRUE(PumpUntil([] { return GetSoundDeviceState() == kSoundDevicePlaying; }));
        PumpMessages();
        EXPECT_EQ(IsSoundPlaying(loop), 1);
    }
    EXPECT_EQ(LinesSaying("no audio device: the audio device was removed; playing on silently"), 2) << log_;
    EXPECT_EQ(LinesSaying("audio device back: the sound plays again"), 2) << log_;
}

} // namespace
