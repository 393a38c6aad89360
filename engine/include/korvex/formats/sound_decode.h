/// @file
/// @brief Decoding whole sound files into PCM, without an audio device.
///
/// Decoding whole sound files (WAV, Ogg Vorbis, MP3) into PCM, for tools that read
/// sounds without an audio device: the decoded record, the decoding call and its release.
#pragma once

#include <cstddef>

/// A decoded sound: interleaved little-endian PCM and its layout.
struct PcmSound {
    int channels;         ///< 1 mono, 2 stereo
    int samplesPerSecond; ///< frames a second
    int bitsPerSample;    ///< bits of one sample (8 unsigned, 16 signed)
    unsigned char* pcm;   ///< owned by the record: freed by ReleasePcmSound
    int size;             ///< bytes of PCM: frames x channels x bits / 8
};

/// Decodes a file's bytes in memory whole, through the engine's audio decoders in
/// their order (WAV PCM, compressed WAV, Ogg Vorbis, MP3, whole-file MPEG).
/// @param data The file's bytes.
/// @param size Their count.
/// @param sound Receives the PCM; release it with ReleasePcmSound.
/// @return 0; -1 with nothing allocated.
[[nodiscard]] int DecodeSoundMemory(const void* data, size_t size, PcmSound* sound);

/// Frees the PCM and zeroes the record.
/// @param sound A decoded sound.
void ReleasePcmSound(PcmSound* sound);
