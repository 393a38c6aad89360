// Standard MIDI file reader: the header chunk, each track chunk's events with running
// status, system-exclusive and meta events, and the tempo map. A track is read until
// its end-of-track event, its chunk's end or the first byte that breaks the format;
// whatever came before a break is kept and the song is marked damaged.
#include "platform/midi/midi_file.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kMinimumHeaderLength = 6;
constexpr int kLongestDelta = 4; // a variable-length number has at most four bytes
constexpr double kLongestPieceSeconds = 24.0 * 60.0 * 60.0;
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEscape = 0xF7;

// A cursor over a range of bytes; every read checks that the bytes are there.
struct ByteCursor {
    std::span<const uint8_t> bytes;
    size_t position = 0;

    size_t Remaining() const { return bytes.size() - position; }
    bool Byte(uint8_t& value)
    {
        if (Remaining() < 1) return false;
        value = bytes[position++];
        return true;
    }
    bool BigEndian(size_t size, uint32_t& value)
    {
        if (Remaining() < size) return false;
        value = 0;
        for (size_t i = 0; i < size; ++i) value = (value << 8) | bytes[position++];
        return true;
    }
    bool LittleEndian32(uint32_t& value)
    {
        if (Remaining() < 4) return false;
        value = 0;
        for (size_t i = 0; i < 4; ++i) value |= uint32_t(bytes[position++]) << (8 * i);
        return true;
    }
    bool VariableLength(uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < kLongestDelta; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) return false;
            value = (value << 7) | (byte & 0x7Fu);
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }
    bool Skip(uint32_t count)
    {
        if (Remaining() < count) return false;
        position += count;
        return true;
    }
    bool Tag(const char* tag)
    {
        if (Remaining() < 4 || !std::equal(tag, tag + 4, bytes.begin() + std::ptrdiff_t(position))) return false;
        position += 4;
        return true;
    }
};

// A RIFF "RMID" file carries the MIDI file in its "data" chunk.
std::span<const uint8_t> UnwrapRiff(std::span<const uint8_t> bytes)
{
    ByteCursor cursor{bytes};
    if (!cursor.Tag("RIFF") || !cursor.Skip(4) || !cursor.Tag("RMID")) return bytes;
    while (cursor.Remaining() >= kChunkHeaderSize) {
        const bool isData = cursor.Tag("data");
        if (!isData) cursor.position += 4;
        uint32_t size = 0;
        cursor.LittleEndian32(size);
        if (isData) return bytes.subspan(cursor.position, std::min<size_t>(size, cursor.Remaining()));
        if (!cursor.Skip(size) || !cursor.Skip(size & 1u)) break;
    }
    return {};
}

// false for bytes without a header this reader knows.
bool ReadHeader(ByteCursor& cursor, MidiSong& song, uint32_t& trackCount)
{
    uint32_t length = 0, format = 0, division = 0;
    if (!cursor.Tag("MThd") || !cursor.BigEndian(4, length) || length < kMinimumHeaderLength ||
        !cursor.BigEndian(2, format) || !cursor.BigEndian(2, trackCount) || !cursor.BigEndian(2, division) ||
        !cursor.Skip(length - kMinimumHeaderLength) || format > 2 || trackCount == 0 || division == 0)
        return false;
    song.format = int(format);
    if ((division & 0x8000) == 0) {
        song.ticksPerQuarter = int(division);
        return true;
    }
    const int framesPerSecond = 256 - int(division >> 8);
    song.ticksPerSecond = framesPerSecond * int(division & 0xFF);
    return song.ticksPerSecond > 0;
}

// What one track adds to the song, and how far it reached.
struct TrackReader {
    ByteCursor cursor;
    MidiSong& song;
    int64_t tick = 0;
    uint8_t runningStatus = 0;

    // false when the track has ended, cleanly or at a break (then the song is damaged).
    bool ReadEvent()
    {
        uint32_t delta = 0;
        uint8_t first = 0;
        if (!cursor.VariableLength(delta) || !cursor.Byte(first)) return Broken();
        tick += delta;
        if (first == kMetaEvent) return ReadMeta();
        if (first == kSysexStart || first == kSysexEscape) return ReadSysex(first);
        if (first >= kSysexStart) return Broken();
        if (first & 0x80) {
            runningStatus = first;
            if (!cursor.Byte(first)) return Broken();
        } else if (runningStatus == 0) {
            return Broken();
        }
        return ReadChannelMessage(first);
    }

    bool ReadChannelMessage(uint8_t data1)
    {
        const uint8_t kind = runningStatus & 0xF0;
        uint8_t data2 = 0;
        const bool twoDataBytes = kind != 0xC0 && kind != 0xD0;
        if ((data1 & 0x80) || (twoDataBytes && (!cursor.Byte(data2) || (data2 & 0x80)))) return Broken();
        song.events.push_back({tick, runningStatus, data1, data2, 0, 0});
        return true;
    }

    bool ReadMeta()
    {
        runningStatus = 0;
        uint8_t type = 0;
        uint32_t length = 0;
        if (!cursor.Byte(type) || !cursor.VariableLength(length) || cursor.Remaining() < length) return Broken();
        const size_t start = cursor.position;
        cursor.position += length;
        if (type == kMetaEndOfTrack) return Ended();
        if (type == kMetaTempo && length == 3) AddTempo(start);
        return true;
    }

    void AddTempo(size_t start)
    {
        const uint32_t value = uint32_t(cursor.bytes[start]) << 16 | uint32_t(cursor.bytes[start + 1]) << 8 |
                               cursor.bytes[start + 2];
        // A tempo of zero would put the rest of the piece at one instant; it is ignored.
        if (value != 0) song.tempos.push_back({tick, value});
    }

    bool ReadSysex(uint8_t kind)
    {
        runningStatus = 0;
        uint32_t length = 0;
        if (!cursor.VariableLength(length) || cursor.Remaining() < length) return Broken();
        std::span<const uint8_t> body = cursor.bytes.subspan(cursor.position, length);
        cursor.position += length;
        // Escaped packets (F7) carry raw bytes for a device; a synthesiser needs none.
        if (kind != kSysexStart) return true;
        if (!body.empty() && body.back() == kSysexEscape) body = body.first(body.size() - 1);
        song.events.push_back({tick, kSysexStart, 0, 0, uint32_t(song.sysexData.size()), uint32_t(body.size())});
        song.sysexData.insert(song.sysexData.end(), body.begin(), body.end());
        return true;
    }

    bool Ended()
    {
        song.endTick = std::max(song.endTick, tick);
        return false;
    }

    bool Broken()
    {
        song.damaged = true;
        return Ended();
    }
};

// A track chunk whose length runs past the end of the file is read up to that end.
bool ReadChunk(ByteCursor& cursor, MidiSong& song)
{
    const bool isTrack = cursor.Tag("MTrk");
    if (!isTrack) cursor.position += 4;
    uint32_t length = 0;
    cursor.BigEndian(4, length);
    const size_t available = std::min<size_t>(length, cursor.Remaining());
    if (isTrack) {
        TrackReader track{{cursor.bytes.subspan(cursor.position, available)}, song};
        while (track.ReadEvent()) {
        }
    }
    if (available < length) song.damaged = true;
    cursor.position += available;
    return isTrack;
}

void ReadTracks(ByteCursor& cursor, MidiSong& song, uint32_t trackCount)
{
    for (uint32_t found = 0; found < trackCount && cursor.Remaining() >= kChunkHeaderSize;)
        found += ReadChunk(cursor, song) ? 1 : 0;
}

// Tracks are merged by time; at the same tick earlier tracks come first.
void OrderEvents(MidiSong& song)
{
    const auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
    std::stable_sort(song.events.begin(), song.events.end(), byTick);
    std::stable_sort(song.tempos.begin(), song.tempos.end(), byTick);
    if (song.tempos.empty() || song.tempos.front().tick != 0) song.tempos.insert(song.tempos.begin(), MidiTempoChange{});
}

// Converts ticks to seconds through the tempo map; successive ticks must not go down,
// so a whole song is converted in one pass.
struct TempoWalk {
    const MidiSong& song;
    size_t tempo = 0;
    double tempoStartSeconds = 0.0;

    double SecondsAt(int64_t tick)
    {
        if (song.ticksPerQuarter == 0) return song.ticksPerSecond > 0 ? double(tick) / song.ticksPerSecond : 0.0;
        while (tempo + 1 < song.tempos.size() && song.tempos[tempo + 1].tick <= tick) {
            tempoStartSeconds += TicksAtTempo(song.tempos[tempo + 1].tick - song.tempos[tempo].tick);
            ++tempo;
        }
        return tempoStartSeconds + TicksAtTempo(tick - song.tempos[tempo].tick);
    }

    double TicksAtTempo(int64_t ticks) const
    {
        return double(ticks) * song.tempos[tempo].microsecondsPerQuarter / (1e6 * song.ticksPerQuarter);
    }
};

} // namespace

bool ReadMidiFile(std::span<const uint8_t> bytes, MidiSong& song, MidiReadProblem& problem)
{
    song = MidiSong{};
    problem = MidiReadProblem::None;
    ByteCursor cursor{UnwrapRiff(bytes)};
    uint32_t trackCount = 0;
    if (!ReadHeader(cursor, song, trackCount)) {
        problem = MidiReadProblem::NotMidi;
        return false;
    }
    ReadTracks(cursor, song, trackCount);
    OrderEvents(song);
    const double seconds = MidiTickSeconds(song, song.endTick);
    if (!(seconds > 0.0)) {
        problem = MidiReadProblem::NothingToPlay;
        return false;
    }
    if (seconds > kLongestPieceSeconds) {
        problem = MidiReadProblem::TooLong;
        return false;
    }
    return true;
}

double MidiTickSeconds(const MidiSong& song, int64_t tick)
{
    return TempoWalk{song}.SecondsAt(tick);
}

MidiFrameTimes MidiSongFrameTimes(const MidiSong& song, int sampleRate)
{
    MidiFrameTimes times;
    times.eventFrames.reserve(song.events.size());
    TempoWalk walk{song};
    for (const MidiEvent& event : song.events) times.eventFrames.push_back(std::llround(walk.SecondsAt(event.tick) * sampleRate));
    times.endFrame = std::max<int64_t>(1, std::llround(walk.SecondsAt(song.endTick) * sampleRate));
    return times;
}
