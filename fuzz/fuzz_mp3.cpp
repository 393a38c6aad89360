// Fuzz target: the MPEG frame walk (ID3 header, trailer, frame headers, encoder tag)
// and both MPEG decoders behind it.
#include "audio_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAudioDecoders(kMaskMp3 | kMaskMpegWhole, data, size);
}
