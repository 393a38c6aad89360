// Fuzz target: the glue between the engine's byte sources and the codec libraries,
// Ogg Vorbis and compressed WAV.
#include "audio_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAudioDecoders(kMaskWavCompressed | kMaskOgg, data, size);
}
