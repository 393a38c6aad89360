// Decoder 1: WAV files holding plain PCM (format tag 1), read straight from the
// source one second at a time.
#include "sound/decoders.h"
#include "sound/wav_chunks.h"

#include <algorithm>

namespace {

constexpr uint16_t kFormatTagPcm = 1;

int OpenWavPcm(PcmDecoder& decoder)
{
    WavLayout layout;
    // A non-PCM format tag is refused here, leaving the file to other decoders.
    if (WalkWavChunks(decoder.source, layout) != 0 || layout.format.formatTag != kFormatTagPcm) return -1;
    if (!IsPlayablePcm(layout.format)) return -1;
    decoder.format = layout.format;
    decoder.format.extraSize = 0;
    decoder.dataOffset = layout.dataOffset;
    decoder.dataSize = layout.dataSize;
    decoder.blockSize = int(decoder.format.averageBytesPerSecond);
    decoder.kind = kDecodeFromSource;
    // Puts the source at the first data byte. The seek's result is returned, so a failed seek
    // fails the open.
    return decoder.source.seek(decoder.source.user, decoder.dataOffset, 0);
}

int RefillWavPcm(PcmDecoder& decoder, unsigned char* out)
{
    const ByteSource& source = decoder.source;
    // Reads stop at the data chunk's end even when other chunks follow: offset 44, size 1000,
    // position 1000 leaves 44 bytes.
    const long long left = decoder.dataOffset + decoder.dataSize - source.tell(source.user);
    if (left <= 0) return 0;
    const size_t wanted = size_t(std::min<long long>(left, decoder.blockSize));
    return int(source.read(out, 1, wanted, source.user));
}

long long SeekWavPcm(PcmDecoder& decoder, long long target)
{
    // A target past the data is clamped to its end for the seek, while the target itself is
    // returned.
    decoder.source.seek(decoder.source.user, decoder.dataOffset + std::min(target, decoder.dataSize), 0);
    return target;
}

// The data chunk's size in bytes.
long long TotalWavPcm(const PcmDecoder& decoder) { return decoder.dataSize; }

void CloseWavPcm(PcmDecoder&) {}

} // namespace

const DecoderOps kWavPcmDecoder{kMaskWavPcm, OpenWavPcm, RefillWavPcm, SeekWavPcm, TotalWavPcm, CloseWavPcm};
