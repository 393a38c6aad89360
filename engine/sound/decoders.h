// The five decoders of the chain, and the helpers they share for reading a source.
#pragma once

#include "sound/pcm_decoder.h"

extern const DecoderOps kWavPcmDecoder;
extern const DecoderOps kWavCompressedDecoder;
extern const DecoderOps kOggDecoder;
extern const DecoderOps kMp3Decoder;
extern const DecoderOps kMpegWholeDecoder;

// Reads exactly `bytes` bytes; false on a short read.
bool ReadExactly(const ByteSource& source, void* buffer, long long bytes);
// The source's size in bytes (its position is kept), or -1.
long long SourceSize(const ByteSource& source);
// The whole source in a new block; false when it is empty or cannot be held.
bool ReadWholeSource(const ByteSource& source, TrackedBlock& block, long long& size);

// Decoder state objects live on the tracked heap; a decoder's close frees its own.
template <class State>
State* NewDecoderState(PcmDecoder& decoder)
{
    State* state = TrackedNew<State>();
    decoder.state = reinterpret_cast<DecoderState*>(state);
    return state;
}

template <class State>
State& StateOf(const PcmDecoder& decoder)
{
    return *reinterpret_cast<State*>(decoder.state);
}

template <class State>
void DeleteDecoderState(PcmDecoder& decoder)
{
    TrackedDelete(reinterpret_cast<State*>(decoder.state));
    decoder.state = nullptr;
}
