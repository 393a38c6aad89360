// Seeking a converter decoder: back to the start by reopening the codec, then forward
// by converting blocks and dropping what lies before the target.
#include "sound/converter.h"

long long SeekConverter(PcmDecoder& decoder, const ConverterOps& ops, long long target)
{
    if (target < decoder.position) {
        decoder.position = 0;
        decoder.blockBytes = decoder.blockOffset = 0;
        if (!ops.reopen(decoder)) return 0;
    }
    while (decoder.position + decoder.blockBytes < target) {
        decoder.position += decoder.blockBytes;
        decoder.blockOffset = 0;
        decoder.blockBytes = ops.convert(decoder);
        if (decoder.blockBytes <= 0) {
            decoder.blockBytes = 0;
            return decoder.position;
        }
    }
    const int drop = int(target - decoder.position);
    decoder.blockOffset += drop;
    decoder.blockBytes -= drop;
    return target;
}
