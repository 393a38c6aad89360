// The RIFF/WAVE chunk walk both WAV decoders make: an optional "bext" chunk, the
// "fmt " chunk, and the "data" chunk after any others.
#pragma once

#include "sound/pcm_decoder.h"

struct WavLayout {
    PcmFormat format{};       // the first 18 bytes of the fmt chunk, completed
    TrackedBlock fmtChunk;    // the whole fmt chunk
    int fmtSize = 0;
    long long dataOffset = 0;
    long long dataSize = 0;   // cut to the bytes the source holds
};

// 0, or -1 when the source is no WAVE file this walk accepts.
int WalkWavChunks(const ByteSource& source, WavLayout& layout);
