// The audio codec libraries behind the engine's decoders: compressed WAV data,
// MPEG audio frames and Ogg Vorbis files, each turned into signed 16-bit
// little-endian PCM. The engine finds and checks the data; these only decode it.
#pragma once

#include <cstddef>
#include <cstdint>

// Compressed WAV (ADPCM, mu-law, A-law, GSM ...) over a RIFF image in memory that
// the caller keeps alive while the codec is open.
struct PlatformWavCodec;
struct WavCodecInfo {
    int channels;
    int samplesPerSecond;
    long long frames; // an upper bound
};
PlatformWavCodec* PlatformWavCodecOpen(const void* image, size_t size, WavCodecInfo* info);
// Frames of interleaved 16-bit samples read into `frames` (0 at the end).
long long PlatformWavCodecRead(PlatformWavCodec* codec, int16_t* frames, long long frameCount);
void PlatformWavCodecClose(PlatformWavCodec* codec);

// MPEG audio fed with encoded bytes as they come. With `gapless`, the encoder's
// delay and padding named in the first frame's encoder tag are cut off.
struct PlatformMpegCodec;
PlatformMpegCodec* PlatformMpegCodecOpen(int samplesPerSecond, int channels, bool gapless);
// Hands over `inputBytes` encoded bytes (none to take what is still pending) and
// takes up to `capacity` bytes of PCM into `output`: the bytes delivered, or -1 when
// the data cannot be decoded.
int PlatformMpegCodecDecode(PlatformMpegCodec* codec, const uint8_t* input, size_t inputBytes, uint8_t* output,
                            size_t capacity);
void PlatformMpegCodecClose(PlatformMpegCodec* codec);

// Ogg Vorbis read through the caller's functions (the decoder never closes them).
struct PlatformReader {
    size_t (*read)(void* buffer, size_t elementSize, size_t count, void* user);
    int (*seek)(void* user, long long offset, int origin); // 0 or -1
    long long (*tell)(void* user);
    void* user;
};
struct PlatformVorbisFile;
struct VorbisInfo {
    int channels;
    int samplesPerSecond;
    long long frames; // -1 when unknown
};
PlatformVorbisFile* PlatformVorbisOpen(const PlatformReader& reader, VorbisInfo* info);
// Bytes of PCM read, 0 at the end of the data, kVorbisHole for a gap in the data that
// reading past repairs, or another negative value for an error that persists.
constexpr int kVorbisHole = -3;
int PlatformVorbisRead(PlatformVorbisFile* file, void* output, int capacity);
bool PlatformVorbisSeek(PlatformVorbisFile* file, long long frame);
void PlatformVorbisClose(PlatformVorbisFile* file);
