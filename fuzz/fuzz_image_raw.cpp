// Fuzz target: the raw BGRA image decoder on arbitrary bytes.
#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImageDecoder(DecodeRawBgra, data, size);
}
