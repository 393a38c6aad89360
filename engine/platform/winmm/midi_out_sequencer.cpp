// The sequencer's state over a MIDI output. The piece's frames are microseconds of the
// caller's clock: every call first plays the piece up to the time it is given, so the
// state it answers from is the state of that moment.
#include "platform/winmm/midi_out_sequencer.h"

#include "platform/midi/midi_song_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kSilentAttenuation = -10000;
constexpr int64_t kMicrosecondsPerMillisecond = 1000;

// Hundredths of a decibel as an amplitude factor.
double AttenuationGain(int attenuation)
{
    return attenuation <= kSilentAttenuation ? 0.0 : std::pow(10.0, attenuation / 2000.0);
}

} // namespace

MidiOutSequencer::MidiOutSequencer(const MidiOutCalls& calls) : calls_(&calls), sink_(calls) {}

bool MidiOutSequencer::OpenOutput()
{
    if (!outputOpen_) outputOpen_ = calls_->open();
    return outputOpen_;
}

int MidiOutSequencer::Open(const std::string& path, MidiOpenProblem& problem)
{
    MidiSong song;
    problem = ReadMidiSongFile(path, song);
    if (problem == MidiOpenProblem::None && !OpenOutput()) problem = MidiOpenProblem::NoAudioOutput;
    if (problem != MidiOpenProblem::None) return -1;
    ReplacePiece(std::make_unique<MidiPlayback>(std::move(song), kFramesPerSecond));
    return device_;
}

bool MidiOutSequencer::Play(int device, bool loop, int64_t now)
{
    if (device <= 0 || device != device_) return false;
    clock_ = now;
    playback_->Start(loop);
    return true;
}

void MidiOutSequencer::Close(int device)
{
    if (outputOpen_ && device > 0 && device == device_) ReplacePiece(nullptr);
}

bool MidiOutSequencer::SetPaused(int device, bool paused, int64_t now)
{
    if (!IsOpen(device)) return false;
    CatchUp(now);
    if (paused && !paused_) sink_.CutSounds();
    paused_ = paused;
    return true;
}

bool MidiOutSequencer::SetVolume(int device, int attenuation)
{
    if (!IsOpen(device)) return false;
    attenuation_ = attenuation;
    ApplyGain();
    return true;
}

long long MidiOutSequencer::Position(int device, int64_t now)
{
    if (!IsOpen(device)) return -1;
    CatchUp(now);
    return playback_->passFrame() / kMicrosecondsPerMillisecond;
}

long long MidiOutSequencer::Length(int device) const
{
    return IsOpen(device) ? playback_->endFrame() / kMicrosecondsPerMillisecond : -1;
}

bool MidiOutSequencer::Seek(int device, long long milliseconds, int64_t now)
{
    if (!IsOpen(device)) return false;
    CatchUp(now);
    if (!playback_->sequencing()) return false;
    const int64_t frame = std::clamp<int64_t>(milliseconds * kMicrosecondsPerMillisecond, 0, playback_->endFrame());
    playback_->Seek(sink_, frame);
    return true;
}

void MidiOutSequencer::Shutdown()
{
    if (!outputOpen_) return;
    ReplacePiece(nullptr);
    calls_->close();
    outputOpen_ = false;
}

int64_t MidiOutSequencer::Service(int64_t now)
{
    CatchUp(now);
    if (!playback_ || paused_ || !playback_->sequencing()) return kNoDeadline;
    ApplyGain();
    // An event on the very microsecond a step ends goes out at the start of the next
    // step, so the thread comes back one microsecond after it.
    return now + playback_->FramesToNextStop(kLongestWait) + 1;
}

void MidiOutSequencer::CatchUp(int64_t now)
{
    int64_t elapsed = now - clock_;
    clock_ = std::max(clock_, now);
    if (!playback_ || paused_) return;
    while (elapsed > 0) {
        const int step = int(std::min<int64_t>(elapsed, std::numeric_limits<int>::max()));
        if (playback_->Play(sink_, step)) calls_->postEnd(device_);
        elapsed -= step;
    }
}

void MidiOutSequencer::ApplyGain() { sink_.SetGain(calls_->musicGain() * AttenuationGain(attenuation_)); }

// Every new piece starts silent of the last one's sounds, at full volume of its own.
void MidiOutSequencer::ReplacePiece(std::unique_ptr<MidiPlayback> piece)
{
    playback_ = std::move(piece);
    device_ = playback_ ? ++lastDevice_ : 0;
    paused_ = false;
    attenuation_ = 0;
    ApplyGain();
    sink_.Silence();
}
