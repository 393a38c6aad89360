// Playing a music handle through the MIDI sequencer: the handle's file is written to a
// temporary file, which the sequencer opens and plays. A looping piece restarts inside
// the sequencer without a gap; a piece played once posts its end to the message pump,
// and only then does it count as stopped.
#include "sound/music.h"

#include <korvex/core.h>
#include <korvex/sound.h>
#include "core/files.h"
#include "core/log.h"
#include "core/startup_timeline.h"
#include "platform/platform_clock.h"
#include "platform/platform_disk.h"
#include "platform/platform_file_io.h"
#include "platform/platform_midi.h"
#include "core/last_error.h"
#include "platform/midi/midi_synth.h"
#include "sound/sound_levels.h"
#include "sound/sound_state.h"

#include <string>

namespace {

struct SequencerState {
    int playing = 0;        // 1 while a MIDI piece is open and playing
    Handle lastHandle = -1; // the last music handle started
    int device = 0;         // the open sequencer device, 0 when none
    std::string temporaryPath;
    int temporaryInUse = 0;
    bool paused = false;             // PauseBackgroundMusic holds the piece
    int volume = kFullVolumeLevel;   // the piece's own 0..255
    bool soundFontReported = false;  // the passed-over KORVEX_SOUNDFONT was reported
};

SequencerState sequencer;

// Writes the handle's file to a new temporary file; false when that fails.
bool WriteTemporaryFile(const MusicData& music)
{
    DeleteMusicTemporaryFile();
    std::string path;
    const int descriptor = CreateTemporaryFile(path);
    if (descriptor < 0) {
        LogWrite("ＭＩＤＩ演奏用の一時ファイルを作成できませんでした\n");
        return false;
    }
    sequencer.temporaryPath = path;
    const bool written = PlatformWriteAll(descriptor, music.image.get(), size_t(music.imageSize));
    if (PlatformCloseDescriptor(descriptor) == 0 && written) return true;
    DeleteMusicTemporaryFile();
    LogWrite("ＭＩＤＩ演奏用の一時ファイルに書き込めませんでした\n");
    return false;
}

// A file the sequencer refuses as no MIDI is left to the stream fallback without a
// word; a missing synthesiser or audio output is worth a line in the log.
void LogOpenProblem(MidiOpenProblem problem)
{
    if (problem == MidiOpenProblem::NoSoundFont) LogWrite("ＭＩＤＩ演奏に使うサウンドフォントがありません\n");
    if (problem == MidiOpenProblem::NoAudioOutput) LogWrite("ＭＩＤＩ演奏に使う音声出力がありません\n");
    if (problem == MidiOpenProblem::TooLong) LogWrite("ＭＩＤＩデータの演奏時間が長すぎます\n");
}

// The first open also makes the synthesiser and loads its SoundFont.
int OpenTemporaryFile(MidiOpenProblem& problem)
{
    const StartupStepTimer timer(StartupStep::SoundFont);
    ReportSoundFontFallback();
    return PlatformMidiOpen(sequencer.temporaryPath, problem);
}

int OpenAndPlay(int playType)
{
    MidiOpenProblem problem = MidiOpenProblem::None;
    const int device = OpenTemporaryFile(problem);
    if (device < 0) {
        LogOpenProblem(problem);
        DeleteMusicTemporaryFile();
        return problem == MidiOpenProblem::NoSoundFont ? kMusicNoSoundFont : -1;
    }
    if (!PlatformMidiPlay(device, playType == kPlayLoop)) {
        PlatformMidiClose(device);
        return LogWrite("ＭＩＤＩ演奏に失敗しました\n");
    }
    sequencer.device = device;
    return 0;
}

void CloseDevice()
{
    PlatformMidiClose(sequencer.device);
    sequencer.device = 0;
    sequencer.playing = 0;
    sequencer.paused = false;
}

void WaitForEnd(Handle handle)
{
    while (PumpMessages() == 0 && MusicHandleState(handle) == 1) PlatformSleepMilliseconds(1);
    DeleteMusicTemporaryFile();
}

} // namespace

int StartMusicHandle(Handle handle, int playType)
{
    const MusicData* music = FindMusicData(handle);
    if (music == nullptr) return -1;
    StopMusicHandle(sequencer.lastHandle);
    if (!WriteTemporaryFile(*music)) return -1;
    const int opened = OpenAndPlay(playType);
    if (opened != 0) return opened;
    sequencer.temporaryInUse = 1;
    sequencer.playing = 1;
    sequencer.volume = kFullVolumeLevel;
    sequencer.lastHandle = handle;
    if (playType == kPlayAndWait) WaitForEnd(handle);
    return 0;
}

// Only the end of the piece now open counts: the end of a piece already closed or
// replaced must not stop the next one. A looping piece restarts inside the sequencer
// and never posts an end.
void HandleMciNotify(int device)
{
    if (device <= 0 || device != sequencer.device) return;
    CloseDevice();
}

int StopMusicHandle(Handle handle)
{
    if (FindMusicData(handle) == nullptr) return -1;
    if (sequencer.playing) CloseDevice();
    if (sequencer.temporaryInUse) DeleteMusicTemporaryFile();
    return 0;
}

int MusicHandleState(Handle handle)
{
    if (FindMusicData(handle) == nullptr || !Sound().running) return -1;
    return sequencer.playing;
}

void DeleteMusicTemporaryFile()
{
    if (!sequencer.temporaryPath.empty()) PlatformRemoveFile(sequencer.temporaryPath);
    sequencer.temporaryPath.clear();
    sequencer.temporaryInUse = 0;
}

const std::string& MusicTemporaryFilePath() { return sequencer.temporaryPath; }

void ReportSoundFontFallback()
{
    if (sequencer.soundFontReported) return;
    const MidiSoundFontChoice choice = ChooseMidiSoundFont();
    if (choice.refused.empty() || choice.path.empty()) return;
    sequencer.soundFontReported = true;
    ReportError("KORVEX_SOUNDFONT names %s, which %s; using %s", choice.refused.c_str(), choice.refusedBecause.c_str(),
                choice.path.c_str());
}

void ForgetSoundFontReport() { sequencer.soundFontReported = false; }

std::string SoundFontsLookedFor()
{
    const MidiSoundFontChoice choice = ChooseMidiSoundFont();
    if (!choice.path.empty()) return choice.path + " could not be loaded";
    std::string looked = choice.refused.empty()
                             ? "KORVEX_SOUNDFONT is not set"
                             : "KORVEX_SOUNDFONT names " + choice.refused + ", which " + choice.refusedBecause;
    std::string system;
    for (const std::string& path : MidiSystemSoundFonts()) system += (system.empty() ? "" : ", ") + path;
    return looked + (system.empty() ? ", and no system SoundFont is listed" : ", and none of " + system + " is a SoundFont");
}

bool PauseMidiMusic(bool paused)
{
    if (!sequencer.playing || !PlatformMidiSetPaused(sequencer.device, paused)) return false;
    sequencer.paused = paused;
    return true;
}

bool IsMidiMusicPaused() { return sequencer.playing && sequencer.paused; }

bool SetMidiMusicVolume(int volume)
{
    if (!sequencer.playing || !PlatformMidiSetVolume(sequencer.device, VolumeLevelToAttenuation(volume))) return false;
    sequencer.volume = volume;
    return true;
}

int MidiMusicVolume() { return sequencer.playing ? sequencer.volume : -1; }

long long MidiMusicPosition() { return sequencer.playing ? PlatformMidiPosition(sequencer.device) : -1; }

long long MidiMusicLength() { return sequencer.playing ? PlatformMidiLength(sequencer.device) : -1; }

bool SeekMidiMusic(long long milliseconds) { return sequencer.playing && PlatformMidiSeek(sequencer.device, milliseconds); }
