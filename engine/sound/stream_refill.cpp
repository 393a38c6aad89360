// Topping up a stream's ring: the played bytes followed from the play cursor, then
// up to an eighth of a second decoded after the write position (three quarters at
// the first fill), a wrap to the data's start for a loop, silence after the end.
#include "sound/stream_ring.h"
#include "sound/stream_sound.h"
#include <korvex/sound.h>

#include <algorithm>

namespace {

constexpr int kLeadUnits = 512;   // leads are measured in 1/512 second
constexpr int kTargetLead = 192;

StreamSizes SizesFor(const PcmFormat& format)
{
    const long long a = format.averageBytesPerSecond;
    const int b = format.blockAlign;
    const long long quarters = a * 192 / 256;
    return {int(((a % (1 << 24)) + b - 1) / b * b), int((quarters + b - 1) / b * b), int(quarters / b * b),
            int(a / 8 / b * b)};
}

MixerBuffer* RingOf(SoundData& data) { return data.buffers[0].buffer; }

} // namespace

void AdvancePlayedBytes(SoundData& data)
{
    StreamState& stream = data.stream;
    const int cursor = PlatformMixerPlayPosition(RingOf(data));
    const int ring = stream.ringSize;
    const int moved = RingDistance(stream.lastCursor, cursor, ring);
    if (stream.wrapPending && moved > 0 && RingDistance(stream.lastCursor, stream.wrapPosition, ring) <= moved) {
        stream.playedBytes = RingDistance(stream.wrapPosition, cursor, ring) + stream.bytesAtWrap;
        stream.wrapPending = false;
    } else {
        stream.playedBytes += moved;
    }
    stream.lastCursor = cursor;
}

namespace {

bool CursorInWindow(const StreamState& stream, int cursor)
{
    const int ring = stream.ringSize;
    return RingDistance(stream.windowStart, cursor, ring) <= RingDistance(stream.windowStart, stream.writePosition, ring);
}

bool CursorPassedEnd(const StreamState& stream, int cursor)
{
    return cursor > stream.endPosition && (stream.cursorAtEnd < stream.endPosition || cursor < stream.cursorAtEnd);
}

void StopAtEnd(SoundData& data)
{
    StreamState& stream = data.stream;
    PlatformMixerStopBuffer(RingOf(data));
    stream.endWritten = false;
    stream.bytesIntoEntry = 0;
    stream.playedBytes = 0;
    stream.wrapPending = false;
    stream.prepared = false;
}

uint8_t SilenceOf(const PcmFormat& format) { return format.bitsPerSample == 8 ? 128 : 0; }

// The source has ended while `filled` bytes were decoded for this refill: a loop
// wraps to the data's start, anything else writes silence after its last byte.
// Returns the silence bytes to add.
int HandleSourceEnd(SoundData& data, int offset, int filled, int cursor, const StreamSizes& sizes)
{
    StreamState& stream = data.stream;
    stream.lastEntryDone = true;
    if (stream.playType == kPlayLoop) {
        if (stream.wrapPending) return 0;
        SeekPcmSample(stream.entry.decoder, 0);
        stream.bytesIntoEntry = 0;
        stream.bytesAtWrap = 0;
        stream.wrapPosition = RingWrap(offset + filled, stream.ringSize);
        stream.wrapPending = true;
        return 0;
    }
    stream.endWritten = true;
    stream.endPosition = RingWrap(offset + filled, stream.ringSize);
    stream.cursorAtEnd = cursor;
    return sizes.eighth;
}

// Decodes up to `wanted` bytes into the ring at `offset`; the bytes the write
// position moves on (data, and silence after an end).
int FillFromDecoder(SoundData& data, int offset, int wanted, int cursor, const StreamSizes& sizes)
{
    StreamState& stream = data.stream;
    unsigned char* scratch = stream.scratch.get();
    const int filled = std::max(ReadPcm(stream.entry.decoder, scratch, wanted), 0);
    stream.bytesIntoEntry += filled;
    const int silence = filled < wanted ? HandleSourceEnd(data, offset, filled, cursor, sizes) : 0;
    PlatformMixerWriteBuffer(RingOf(data), offset, scratch, filled);
    PlatformMixerFillBuffer(RingOf(data), RingWrap(offset + filled, stream.ringSize), SilenceOf(data.format), silence);
    return filled + silence;
}

void MoveWritePosition(SoundData& data, int from, int written, const StreamSizes& sizes)
{
    StreamState& stream = data.stream;
    stream.writePosition = RingWrap(from + written, stream.ringSize);
    stream.windowStart = RingWrap(stream.writePosition - sizes.threeQuarters, stream.ringSize);
    PlatformMixerAddPlayableBytes(RingOf(data), written);
}

// Bytes to add while playing: back up to a lead of 192/512 second, or an eighth.
int AmountToWrite(const SoundData& data, int cursor, const StreamSizes& sizes)
{
    const long long a = data.format.averageBytesPerSecond;
    const int lead = int(RingDistance(cursor, data.stream.writePosition, data.stream.ringSize) * kLeadUnits / a);
    if (lead >= kTargetLead) return sizes.eighth;
    const long long bytes = (kTargetLead - lead) * a / kLeadUnits;
    return int(bytes / data.format.blockAlign * data.format.blockAlign);
}

} // namespace

StreamSizes SizesOf(const SoundData& data) { return SizesFor(data.format); }

void RefillStream(Handle handle)
{
    SoundData* data = FindSound(handle);
    if (data == nullptr || !data->streamFlag || !data->stream.prepared) return;
    StreamState& stream = data->stream;
    const StreamSizes sizes = SizesOf(*data);
    AdvancePlayedBytes(*data);
    const int cursor = stream.lastCursor;
    const bool playing = PlatformMixerIsPlaying(RingOf(*data));
    if (stream.endWritten) {
        if (CursorPassedEnd(stream, cursor)) return StopAtEnd(*data);
        if (!CursorInWindow(stream, cursor)) return;
        PlatformMixerFillBuffer(RingOf(*data), stream.writePosition, SilenceOf(data->format), sizes.eighth);
        return MoveWritePosition(*data, stream.writePosition, sizes.eighth, sizes);
    }
    if (!playing) {
        if (stream.writePosition != kNothingWritten) return;
        return MoveWritePosition(*data, 0, FillFromDecoder(*data, 0, sizes.initialFill, 0, sizes), sizes);
    }
    if (!CursorInWindow(stream, cursor)) return;
    const int from = stream.writePosition;
    MoveWritePosition(*data, from, FillFromDecoder(*data, from, AmountToWrite(*data, cursor, sizes), cursor, sizes),
                      sizes);
}

void RefillAllStreams()
{
    const SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (!sound.running) return;
    for (Handle handle : sound.streams) RefillStream(handle);
}
