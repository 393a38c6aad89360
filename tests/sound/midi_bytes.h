// Builds small standard MIDI files byte by byte for the music tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using MidiBytes = std::vector<uint8_t>;

inline MidiBytes Concat(std::initializer_list<MidiBytes> parts)
{
    MidiBytes all;
    for (const MidiBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline MidiBytes BigEndian32(uint32_t value)
{
    return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

// A chunk: four-letter tag, big-endian length (the body's size unless given), body.
inline MidiBytes Chunk(const char* tag, const MidiBytes& body, int64_t statedLength = -1)
{
    const MidiBytes header(tag, tag + 4);
    return Concat({header, BigEndian32(uint32_t(statedLength < 0 ? int64_t(body.size()) : statedLength)), body});
}

inline MidiBytes Header(int format, int tracks, int division)
{
    return Chunk("MThd", {0, uint8_t(format), uint8_t(tracks >> 8), uint8_t(tracks), uint8_t(division >> 8), uint8_t(division)});
}

inline MidiBytes Delta(uint32_t ticks)
{
    MidiBytes bytes{uint8_t(ticks & 0x7F)};
    while ((ticks >>= 7) != 0) bytes.insert(bytes.begin(), uint8_t(0x80 | (ticks & 0x7F)));
    return bytes;
}

inline MidiBytes Tempo(uint32_t delta, uint32_t microsecondsPerQuarter)
{
    return Concat({Delta(delta), {0xFF, 0x51, 3, uint8_t(microsecondsPerQuarter >> 16), uint8_t(microsecondsPerQuarter >> 8),
                                  uint8_t(microsecondsPerQuarter)}});
}

inline MidiBytes Event(uint32_t delta, MidiBytes message) { return Concat({Delta(delta), message}); }

inline MidiBytes EndOfTrack(uint32_t delta) { return Concat({Delta(delta), {0xFF, 0x2F, 0}}); }

// A piano note of `ticks` on channel 0 at the start of a track.
inline MidiBytes Note(uint8_t key, uint32_t ticks)
{
    return Concat({Event(0, {0xC0, 0}), Event(0, {0x90, key, 100}), Event(ticks, {0x80, key, 0})});
}

inline std::string AsString(const MidiBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
