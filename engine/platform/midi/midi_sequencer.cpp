// The MIDI sequencer: the open piece, the synthesiser, and the mixer source through
// which both are heard. The mixer's thread renders under the sequencer's lock; the
// main thread opens, plays and closes pieces under it. The synthesiser is made at the
// mixer's sample rate, on a worker thread from sound start-up on or else at the first
// open, and kept until shut-down.
#include "platform/platform_midi.h"

#include "platform/midi/midi_song_file.h"
#include "platform/midi/midi_synth_sink.h"
#include "platform/platform_mixer.h"
#include "platform/platform_thread.h"
#include "platform/platform_window.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// A synthesiser made ahead on the worker; the worker writes it alone until joined.
struct PreparedSynth {
    PlatformThread worker;
    std::string soundFont;
    int sampleRate = 0;
    MidiSynth* synth = nullptr;
};

struct Sequencer {
    std::mutex lock;
    MidiSynth* synth = nullptr;
    int sampleRate = 0;
    int mixerSource = -1;
    std::unique_ptr<MidiPlayback> playback; // the open piece
    int device = 0;                         // its id, 0 when none is open
    int lastDevice = 0;
    bool paused = false;  // the open piece is held where it is
    int attenuation = 0;  // the open piece's volume, hundredths of a decibel
    PreparedSynth prepared;
};

Sequencer sequencer;

// Waits for the worker and hands its synthesiser over; null when none was made.
MidiSynth* JoinPreparedSynth()
{
    PreparedSynth& prepared = sequencer.prepared;
    prepared.worker.Join();
    MidiSynth* synth = prepared.synth;
    prepared.synth = nullptr;
    return synth;
}

// The synthesiser made ahead, when it was made for this SoundFont at this rate.
MidiSynth* TakePreparedSynth(const std::string& soundFont, int sampleRate)
{
    MidiSynth* synth = JoinPreparedSynth();
    const PreparedSynth& prepared = sequencer.prepared;
    if (synth != nullptr && prepared.soundFont == soundFont && prepared.sampleRate == sampleRate) return synth;
    DeleteMidiSynth(synth);
    return nullptr;
}

// The mixer's thread: the open piece, added into the mix.
void MixOpenPiece(void*, int16_t* stereoFrames, int frameCount, int)
{
    std::lock_guard guard(sequencer.lock);
    if (!sequencer.playback || sequencer.paused) return;
    MidiSynthSink sink(sequencer.synth, stereoFrames);
    if (sequencer.playback->Play(sink, frameCount)) PlatformPostMusicEnd(sequencer.device);
}

MidiOpenProblem StartSynth()
{
    if (sequencer.synth != nullptr) return MidiOpenProblem::None;
    const int sampleRate = PlatformMixerSampleRate();
    if (sampleRate <= 0) return MidiOpenProblem::NoAudioOutput;
    const std::string soundFont = MidiSoundFontPath();
    sequencer.synth = TakePreparedSynth(soundFont, sampleRate);
    if (sequencer.synth == nullptr) sequencer.synth = CreateMidiSynth(soundFont, sampleRate);
    if (sequencer.synth == nullptr) return MidiOpenProblem::NoSoundFont;
    sequencer.sampleRate = sampleRate;
    sequencer.mixerSource = PlatformMixerAttachSource(MixOpenPiece, nullptr);
    if (sequencer.mixerSource >= 0) return MidiOpenProblem::None;
    PlatformMidiShutdown();
    return MidiOpenProblem::NoAudioOutput;
}

// Swaps the open piece under the lock; the old one is freed outside it.
std::unique_ptr<MidiPlayback> ReplacePiece(std::unique_ptr<MidiPlayback> piece)
{
    std::lock_guard guard(sequencer.lock);
    MidiSynthSilence(sequencer.synth);
    std::swap(sequencer.playback, piece);
    sequencer.device = sequencer.playback ? ++sequencer.lastDevice : 0;
    sequencer.paused = false;
    if (sequencer.attenuation != 0) MidiSynthSetAttenuation(sequencer.synth, 0);
    sequencer.attenuation = 0;
    return piece;
}

// Under the lock: whether `device` is the piece now open.
bool IsOpen(int device) { return device > 0 && device == sequencer.device && sequencer.playback; }

long long FramesToMilliseconds(int64_t frames) { return frames * 1000 / sequencer.sampleRate; }

} // namespace

void PlatformMidiPrepare()
{
    PreparedSynth& prepared = sequencer.prepared;
    if (sequencer.synth != nullptr || prepared.worker.Running() || prepared.synth != nullptr) return;
    prepared.sampleRate = PlatformMixerSampleRate();
    prepared.soundFont = MidiSoundFontPath();
    if (prepared.sampleRate <= 0 || prepared.soundFont.empty()) return;
    prepared.worker = PlatformThread("korvex-synth", [] {
        PreparedSynth& ahead = sequencer.prepared;
        ahead.synth = CreateMidiSynth(ahead.soundFont, ahead.sampleRate);
    });
}

int PlatformMidiOpen(const std::string& path, MidiOpenProblem& problem)
{
    MidiSong song;
    problem = ReadMidiSongFile(path, song);
    if (problem == MidiOpenProblem::None) problem = StartSynth();
    if (problem != MidiOpenProblem::None) return -1;
    ReplacePiece(std::make_unique<MidiPlayback>(std::move(song), sequencer.sampleRate));
    return sequencer.device;
}

bool PlatformMidiPlay(int device, bool loop)
{
    std::lock_guard guard(sequencer.lock);
    if (device <= 0 || device != sequencer.device) return false;
    sequencer.playback->Start(loop);
    return true;
}

bool PlatformMidiSetPaused(int device, bool paused)
{
    std::lock_guard guard(sequencer.lock);
    if (!IsOpen(device)) return false;
    sequencer.paused = paused;
    return true;
}

bool PlatformMidiSetVolume(int device, int attenuation)
{
    std::lock_guard guard(sequencer.lock);
    if (!IsOpen(device)) return false;
    sequencer.attenuation = attenuation;
    MidiSynthSetAttenuation(sequencer.synth, attenuation);
    return true;
}

long long PlatformMidiPosition(int device)
{
    std::lock_guard guard(sequencer.lock);
    return IsOpen(device) ? FramesToMilliseconds(sequencer.playback->passFrame()) : -1;
}

long long PlatformMidiLength(int device)
{
    std::lock_guard guard(sequencer.lock);
    return IsOpen(device) ? FramesToMilliseconds(sequencer.playback->endFrame()) : -1;
}

bool PlatformMidiSeek(int device, long long milliseconds)
{
    std::lock_guard guard(sequencer.lock);
    if (!IsOpen(device) || !sequencer.playback->sequencing()) return false;
    const int64_t frame = std::clamp<int64_t>(milliseconds * sequencer.sampleRate / 1000, 0,
                                              sequencer.playback->endFrame());
    MidiSynthSink sink(sequencer.synth, nullptr);
    sequencer.playback->Seek(sink, frame);
    return true;
}

void PlatformMidiClose(int device)
{
    if (sequencer.synth != nullptr && device > 0 && device == sequencer.device) ReplacePiece(nullptr);
}

void PlatformMidiShutdown()
{
    if (sequencer.mixerSource >= 0) PlatformMixerDetachSource(sequencer.mixerSource);
    sequencer.mixerSource = -1;
    sequencer.playback.reset();
    sequencer.device = 0;
    sequencer.paused = false;
    sequencer.attenuation = 0;
    DeleteMidiSynth(sequencer.synth);
    sequencer.synth = nullptr;
    DeleteMidiSynth(JoinPreparedSynth());
}
