// Shared body of the audio decoder fuzz targets: open the input with the decoders
// the mask leaves, read a bounded amount, seek back and forth, read again, close.
#pragma once

#include "sound/pcm_decoder.h"

#include <cstddef>
#include <cstdint>

// Only these decoders may take the input.
inline int FuzzAudioDecoders(int allowedMask, const uint8_t* data, size_t size)
{
    constexpr int kAllDecoders = kMaskWavPcm | kMaskWavCompressed | kMaskOgg | kMaskMp3 | kMaskMpegWhole;
    constexpr int kMaxReadBytes = 1 << 20;
    ByteSource source = MemoryByteSource(data, size);
    if (source.user == nullptr) return 0;
    PcmDecoder decoder;
    if (OpenPcmDecoder(source, decoder, kAllDecoders & ~allowedMask) == 0) {
        static unsigned char pcm[65536];
        for (int read = 0, got; read < kMaxReadBytes && (got = ReadPcm(decoder, pcm, sizeof pcm)) > 0;) read += got;
        SeekPcmSample(decoder, 1000);
        ReadPcm(decoder, pcm, sizeof pcm);
        SeekPcmSample(decoder, 10);
        ReadPcm(decoder, pcm, sizeof pcm);
        GetPcmTotalBytes(decoder);
        ClosePcmDecoder(decoder);
    }
    source.close(source.user);
    return 0;
}
