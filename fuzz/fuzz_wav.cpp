// Fuzz target: the RIFF/WAVE chunk walk and the PCM WAV decoder.
#include "audio_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAudioDecoders(kMaskWavPcm, data, size);
}
