// The public whole-file decode: the decoder chain over a memory source, its PCM
// block handed to the caller's record.
#include <korvex/formats/sound_decode.h>

#include "core/byte_source.h"
#include "core/tracked_memory.h"
#include "sound/pcm_decoder.h"

namespace {

// Opens the chain with every decoder allowed and decodes all of it; 0 or -1.
int DecodeWholeSource(const ByteSource& source, PcmSound* sound)
{
    PcmDecoder decoder;
    if (OpenPcmDecoder(source, decoder, 0) != 0) return -1;
    PcmFormat format{};
    TrackedBlock pcm;
    int size = 0;
    const int result = DecodeAllPcm(decoder, format, pcm, size);
    ClosePcmDecoder(decoder);
    if (result != 0) return -1;
    *sound = {format.channels, int(format.samplesPerSecond), format.bitsPerSample, pcm.release(), size};
    return 0;
}

} // namespace

int DecodeSoundMemory(const void* data, size_t size, PcmSound* sound)
{
    *sound = PcmSound{};
    ByteSource source = MemoryByteSource(data, size);
    if (source.user == nullptr) return -1;
    const int result = DecodeWholeSource(source, sound);
    source.close(source.user);
    return result;
}

void ReleasePcmSound(PcmSound* sound)
{
    TrackedFree(sound->pcm);
    *sound = PcmSound{};
}
