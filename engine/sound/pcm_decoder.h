// PcmDecoder: turns an audio file read through a ByteSource into interleaved
// little-endian PCM, trying the WAV PCM, compressed WAV, Ogg Vorbis, MP3 and
// whole-file MPEG decoders in that order.
#pragma once

#include "core/byte_source.h"
#include "core/tracked_object.h"

#include <cstdint>

// The PCM layout of a sound (the 18-byte wave format record).
struct PcmFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};

// Decoder kinds.
enum PcmDecoderKind : int {
    kDecodeFromSource = 0, // WAV PCM read straight from the source
    kDecodeConverter = 1,  // compressed WAV and MP3 converted piece by piece
    kDecodeOgg = 2,
    kDecodeInMemory = 3,   // decoded whole at open
};

// Mask bits that skip a decoder (the decoders in the order they are tried).
constexpr int kMaskWavPcm = 1;
constexpr int kMaskWavCompressed = 2;
constexpr int kMaskOgg = 4;
constexpr int kMaskMp3 = 8;
constexpr int kMaskMpegWhole = 16;

struct DecoderState; // a decoder's own state, freed by its close

struct PcmDecoder {
    int ready = 0;
    int atEnd = 0;
    int kind = 0;
    const struct DecoderOps* ops = nullptr;
    ByteSource source{};
    long long dataOffset = 0;
    long long dataSize = 0;
    PcmFormat format{};
    DecoderState* state = nullptr;
    TrackedBlock block;
    int blockSize = 0;
    int blockBytes = 0;
    int blockOffset = 0;
    long long position = 0; // PCM byte position of the next byte delivered
};

// One decoder of the chain.
struct DecoderOps {
    int mask;
    // Recognises the data and sets format, data offset and size, kind, block size and state; 0 or -1.
    int (*open)(PcmDecoder& decoder);
    // Decodes the next block of up to `blockSize` bytes into `out` (the decoder's
    // block, or the reader's buffer when that takes a whole block); the bytes put
    // there, 0 at the end of the data.
    int (*refill)(PcmDecoder& decoder, unsigned char* out);
    // Moves the output to PCM byte `target` (the block already emptied for kinds
    // other than the converter); the position reached.
    long long (*seek)(PcmDecoder& decoder, long long target);
    long long (*total)(const PcmDecoder& decoder);
    void (*close)(PcmDecoder& decoder);
};

// Opens the source with the first decoder of the chain that recognises it, skipping
// those whose mask bit is set in `skippedDecoders` (0 tries them all); 0 or -1.
int OpenPcmDecoder(const ByteSource& source, PcmDecoder& decoder, int skippedDecoders);
// Bytes delivered (fewer only at the end of the data), or -1 when not open.
int ReadPcm(PcmDecoder& decoder, void* buffer, int bytes);
void SeekPcmSample(PcmDecoder& decoder, long long sample);
long long GetPcmTotalBytes(const PcmDecoder& decoder);
int ClosePcmDecoder(PcmDecoder& decoder);
// Decodes the whole sound from its start into a new block; 0, or -1 when the block
// cannot be had.
int DecodeAllPcm(PcmDecoder& decoder, PcmFormat& format, TrackedBlock& data, int& size);

// The decoders' shared checks.
// A PCM layout the mixer plays: 1..8 channels, 8/16/24/32 bits, 100..200000 Hz,
// block align = channels x bytes per sample; completes the average bytes per second.
bool IsPlayablePcm(PcmFormat& format);
// 16-bit PCM of `channels` channels at `rate`.
PcmFormat Pcm16Format(int channels, int rate);
