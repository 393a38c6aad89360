// Decoder 5: any MPEG-1/2 audio stream (Layers I to III) decoded whole into memory
// at open; it takes what the MP3 decoder leaves, such as Layer II files.
#include "sound/decoders.h"
#include "sound/mpeg_source.h"

#include <algorithm>
#include <cstring>

namespace {

// The whole PCM of the stream and the read position within it, both in bytes.
struct WholeMpegState {
    TrackedBlock pcm;
    long long pcmSize = 0;
    long long readOffset = 0;
};

bool DecodeWhole(PcmDecoder& decoder, WholeMpegState& state)
{
    MpegSource mpeg;
    const bool opened = OpenMpegSource(decoder, mpeg);
    // The capacity counts every sample except the tag frame, with no gapless trimming, because
    // this MpegSource keeps gapless off.
    const long long capacity = MpegSampleCount(mpeg.layout, false) * decoder.format.blockAlign;
    if (opened) state.pcm = AllocateTrackedBlock(capacity);
    if (state.pcm) {
        int delivered = 0;
        while (state.pcmSize < capacity &&
               (delivered = ConvertMpeg(mpeg, state.pcm.get() + state.pcmSize, int(capacity - state.pcmSize))) > 0)
            state.pcmSize += delivered;
    }
    // The codec is closed whether or not opening succeeded.
    CloseMpegSource(mpeg);
    // Success needs at least one byte of PCM.
    return state.pcmSize > 0;
}

void CloseWhole(PcmDecoder& decoder) { DeleteDecoderState<WholeMpegState>(decoder); }

int OpenWhole(PcmDecoder& decoder)
{
    WholeMpegState* state = NewDecoderState<WholeMpegState>(decoder);
    if (state == nullptr) return -1;
    if (!DecodeWhole(decoder, *state)) {
        CloseWhole(decoder);
        return -1;
    }
    // Each refill hands out up to one second of PCM.
    decoder.blockSize = int(decoder.format.averageBytesPerSecond);
    decoder.kind = kDecodeInMemory;
    return 0;
}

int RefillWhole(PcmDecoder& decoder, unsigned char* out)
{
    WholeMpegState& state = StateOf<WholeMpegState>(decoder);
    // The clamp makes a read position at or past the end yield 0 bytes: with a pcmSize of 1000 and
    // a readOffset of 1200 the count is 0.
    const long long count = std::clamp<long long>(state.pcmSize - state.readOffset, 0, decoder.blockSize);
    std::memcpy(out, state.pcm.get() + state.readOffset, size_t(count));
    state.readOffset += count;
    return int(count);
}

long long SeekWhole(PcmDecoder& decoder, long long target)
{
    // The target is stored unchecked; a target past the data is handled by RefillWhole's clamp.
    StateOf<WholeMpegState>(decoder).readOffset = target;
    return target;
}

long long TotalWhole(const PcmDecoder& decoder) { return StateOf<WholeMpegState>(decoder).pcmSize; }

} // namespace

const DecoderOps kMpegWholeDecoder{kMaskMpegWhole, OpenWhole, RefillWhole, SeekWhole, TotalWhole, CloseWhole};
