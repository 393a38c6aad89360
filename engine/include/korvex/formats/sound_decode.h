// Decoding whole sound files (WAV, Ogg Vorbis, MP3) into PCM, for tools that read
// sounds without an audio device: the decoded record, the decoding call and its release.
#pragma once

#include <cstddef>

// A decoded sound: interleaved little-endian PCM and its layout.
struct PcmSound {
    int channels;
    int samplesPerSecond;
    int bitsPerSample;
    unsigned char* pcm; // owned by the record: freed by ReleasePcmSound
    int size;           // bytes of PCM: frames x channels x bits / 8
};

// Decodes the `size` bytes of a file image at `data` whole, through the engine's audio
// decoders in their order (WAV PCM, compressed WAV, Ogg Vorbis, MP3, whole-file MPEG).
// 0, or -1 with nothing allocated.
[[nodiscard]] int DecodeSoundMemory(const void* data, size_t size, PcmSound* sound);
// Frees the PCM and zeroes the record.
void ReleasePcmSound(PcmSound* sound);
