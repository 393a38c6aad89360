// MIDI piece playback: events are sent between stretches of frames that pass in the
// sink, so each lands on its own frame (a synthesiser renders the stretches; it works
// in blocks of 64 frames itself).
#include "platform/midi/midi_playback.h"

#include <algorithm>
#include <utility>

MidiPlayback::MidiPlayback(MidiSong song, int frameRate)
    : song_(std::move(song)), times_(MidiSongFrameTimes(song_, frameRate))
{
}

void MidiPlayback::Start(bool loop)
{
    loop_ = loop;
    nextEvent_ = 0;
    passFrame_ = 0;
    sequencing_ = true;
}

bool MidiPlayback::Play(MidiEventSink& sink, int frameCount)
{
    bool ended = false;
    while (frameCount > 0) {
        if (sequencing_) {
            SendDueEvents(sink);
            if (passFrame_ >= times_.endFrame) {
                ended = EndPass(sink) || ended;
                continue;
            }
        }
        const int stretch = FramesToNextStop(frameCount);
        sink.Advance(stretch);
        frameCount -= stretch;
        if (sequencing_) passFrame_ += stretch;
    }
    return ended;
}

void MidiPlayback::SendDueEvents(MidiEventSink& sink)
{
    while (nextEvent_ < song_.events.size() && times_.eventFrames[nextEvent_] <= passFrame_)
        sink.Send(song_, song_.events[nextEvent_++]);
}

// The notes still held at the end are let go, so that a loop never doubles them.
bool MidiPlayback::EndPass(MidiEventSink& sink)
{
    sink.ReleaseNotes();
    if (loop_) {
        nextEvent_ = 0;
        passFrame_ = 0;
        return false;
    }
    sequencing_ = false;
    return true;
}

namespace {

bool IsNoteEvent(const MidiEvent& event)
{
    const int kind = event.status & 0xF0;
    return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

} // namespace

void MidiPlayback::Seek(MidiEventSink& sink, int64_t frame)
{
    sink.Silence();
    nextEvent_ = 0;
    while (nextEvent_ < song_.events.size() && times_.eventFrames[nextEvent_] < frame) {
        const MidiEvent& event = song_.events[nextEvent_++];
        if (!IsNoteEvent(event)) sink.Send(song_, event);
    }
    passFrame_ = frame;
}

int MidiPlayback::FramesToNextStop(int limit) const
{
    if (!sequencing_) return limit;
    int64_t stop = times_.endFrame;
    if (nextEvent_ < song_.events.size()) stop = std::min(stop, times_.eventFrames[nextEvent_]);
    return int(std::min<int64_t>(limit, stop - passFrame_));
}
