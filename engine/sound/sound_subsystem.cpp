// Sound start-up and shut-down: the output device opened (or the mixer left running
// silently without one) with its looping silent buffer and a report of it in the
// log, the stream refill thread on a machine with more than one processor; at the
// end the thread stopped and joined before any sound it touches is freed, then
// every sound and the device released.
#include "sound/sound_subsystem.h"

#include "core/system_info.h"
#include "core/log.h"
#include "core/subsystem_table.h"
#include "platform/platform_clock.h"
#include <korvex/sound.h>
#include "sound/prepared_sound.h"
#include "sound/sound_device.h"
#include "sound/sound_state.h"

#include <atomic>
#include <thread>

namespace {

constexpr int kRefillPeriodMilliseconds = 30;
constexpr int kSilentBufferBytes = 400;
constexpr MixerFormat kSilentFormat{2, 44100, 16, 4};
constexpr double kMaxRateKHz = 200.0;
constexpr double kMinRateKHz = 0.1;

// What start-up keeps running beside the sounds: the refill thread and the looping
// silent buffer.
struct SoundService {
    std::thread refillThread;
    std::atomic<int> refillStopState{0}; // 0 running, 1 stop requested, 2 stopped
    MixerBuffer* silentBuffer = nullptr;
};

SoundService service;

int OpenDevice()
{
    LogWrite("DirectSound の初期化を行います\n");
    LogWrite("DirectSound インターフェースの取得を行います....  ");
    const MixerStartResult result = PlatformMixerStart();
    if (result == MixerStartResult::NoAudioSystem) {
        LogWrite("DirectSoundインターフェースの作成に失敗しました\n");
        StartSoundDeviceReport();
        return -1;
    }
    LogWrite("成功\n");
    LogWrite("引き続きインターフェースの初期化処理...  ");
    if (result == MixerStartResult::NoDevice) {
        LogWrite("初期化に失敗しました\n");
        LogPrintf("エラーコード %s", PlatformMixerError());
    } else {
        LogWrite("成功\n");
    }
    // Without a device the mixer runs silently until one opens (platform_mixer.h).
    StartSoundDeviceReport();
    return 0;
}

void StartSilentBuffer()
{
    service.silentBuffer = PlatformMixerCreateBuffer(kSilentFormat, kSilentBufferBytes);
    if (service.silentBuffer == nullptr) {
        LogWrite("無音バッファの作成に失敗しました");
        return;
    }
    PlatformMixerPlay(service.silentBuffer, true);
}

void ReportDevice()
{
    LogIndent();
    LogWrite("DirectSound デバイスを列挙します\n");
    LogIndent();
    LogPrintf("モジュール名:%15s  ドライバ記述:%s ", PlatformMixerDeviceName(), "SDL audio");
    LogUnindent();
    LogPrintf("最大サンプリングレート:%.2fKHz 最小サンプリングレート:%.2fKHz ", kMaxRateKHz, kMinRateKHz);
    LogPrintf("総サウンドメモリ領域:%.2fKB 空きサウンドメモリ領域:%.2fKB \n", 0.0, 0.0);
    LogPrintf("利用可能サンプリング精度\n");
    LogPrintf(" プライマリ １６bit = %s  ８bit = %s ", "OK", "OK");
    LogPrintf(" セカンダリ １６bit = %s  ８bit = %s \n", "OK", "OK");
    LogPrintf("利用可能チャンネル\n");
    LogPrintf(" プライマリ MONO = %s  STEREO = %s ", "OK", "OK");
    LogPrintf(" セカンダリ MONO = %s  STEREO = %s \n", "OK", "OK");
    LogUnindent();
}

void RunRefillThread()
{
    while (service.refillStopState.load() != 1) {
        RefillAllStreams();
        PlatformSleepMilliseconds(kRefillPeriodMilliseconds);
    }
    service.refillStopState = 2;
}

void StartRefillThread()
{
    service.refillStopState = 0;
    if (CurrentSystemInfo().logicalProcessorCount > 1) service.refillThread = std::thread(RunRefillThread);
}

// Stopped and joined whatever the message pump says, so that no refill can run on
// a sound being freed.
void StopRefillThread()
{
    if (!service.refillThread.joinable()) return;
    service.refillStopState = 1;
    service.refillThread.join();
}

void StopSoundSystem() { SoundShutdown(); }

// With one processor there is no refill thread: the pump tops the streams up. The
// device's changes are logged here, on the main thread.
void ServiceSoundInPump()
{
    if (CurrentSystemInfo().logicalProcessorCount <= 1) RefillAllStreams();
    LogSoundDeviceChanges();
}

} // namespace

int SoundStartup()
{
    const SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (sound.running) return -1;
    if (OpenDevice() != 0) return -1;
    OpenSoundSystem();
    StartSilentBuffer();
    ReportDevice();
    DeleteAllSounds();
    StartRefillThread();
    StartPreparedSynthesizer();
    LogWrite("DirectSound の初期化は正常に終了しました\n");
    return 0;
}

int SoundShutdown()
{
    const SoundSystem& sound = Sound();
    if (!sound.running) return -1;
    StopRefillThread();
    std::lock_guard guard(sound.lock);
    DeleteAllSounds();
    PlatformMixerReleaseBuffer(service.silentBuffer);
    service.silentBuffer = nullptr;
    CloseSoundSystem();
    PlatformMixerStop();
    LogWrite("DirectSound の終了処理は正常に終了しました\n");
    return 0;
}

bool SoundRefillThreadRunning() { return service.refillThread.joinable(); }

void RegisterSoundSubsystem()
{
    RegisterSubsystem(SubsystemSlot::Sound, {.start = SoundStartup, .stop = StopSoundSystem, .pumpService = ServiceSoundInPump});
}
