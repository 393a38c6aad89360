// The piece-by-piece converters behind the compressed WAV and MP3 decoders: a codec
// fed from a copy of the encoded data. A backward seek reopens the codec; a forward
// seek converts and drops.
#pragma once

#include "sound/pcm_decoder.h"

struct ConverterOps {
    // Opens a fresh codec over the encoded data; false on failure.
    bool (*reopen)(PcmDecoder& decoder);
    // Converts the next piece into the block; the bytes put there, 0 at the end.
    int (*convert)(PcmDecoder& decoder);
};

// The seek of both converter decoders.
long long SeekConverter(PcmDecoder& decoder, const ConverterOps& ops, long long target);
