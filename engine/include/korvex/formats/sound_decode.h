// Decoding whole sound files (WAV, Ogg Vorbis, MP3) into PCM, for tools that read
// sounds without an audio device: the decoded record, the decoding call and its release.
#pragma once

#include <cstddef>

// A decoded sound: interleaved little-endian PCM and its layout.
struct PcmSound {
    int channels;
    int samplesPerSecond;
    int bitsPerSample;
    unsigned char* pcm; // tracked allocation owned by the record
    int size;           // bytes of PCM: frames x channels x bits / 8
};

// Decodes the `size` bytes of a file image at `data` whole, through the same decoders,
// in the same order, as the engine's sounds. 0, or -1 with nothing allocated.
[[nodiscard]] int DecodeSoundMemory(const void* data, size_t size, PcmSound* sound);
// Frees the PCM and zeroes the record.
void ReleasePcmSound(PcmSound* sound);
