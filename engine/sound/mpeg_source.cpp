// Feeding MPEG frames to the codec: the image is walked once at open, then handed
// over 2048 encoded bytes at a time until PCM comes out or the data ends.
#include "sound/mpeg_source.h"

#include "sound/decoders.h"

#include <algorithm>

namespace {

// The encoded bytes handed to the codec in each call of its decode.
constexpr long long kFeedBytes = 2048;

} // namespace

bool OpenMpegSource(PcmDecoder& decoder, MpegSource& mpeg)
{
    if (!ReadWholeSource(decoder.source, mpeg.image, mpeg.imageSize)) return false;
    if (WalkMpegFrames(mpeg.image.get(), mpeg.imageSize, mpeg.layout) != 0) return false;
    // The decoder's format is 16-bit PCM with the first frame's channels and rate; later frames
    // are not checked against it.
    decoder.format = Pcm16Format(mpeg.layout.first.channels, mpeg.layout.first.samplesPerSecond);
    decoder.dataOffset = mpeg.layout.dataOffset;
    decoder.dataSize = mpeg.layout.dataEnd - mpeg.layout.dataOffset;
    return IsPlayablePcm(decoder.format) && RestartMpegCodec(mpeg);
}

bool RestartMpegCodec(MpegSource& mpeg)
{
    PlatformMpegCodecClose(mpeg.codec);
    const MpegFrameHeader& first = mpeg.layout.first;
    mpeg.codec = PlatformMpegCodecOpen(first.samplesPerSecond, first.channels, mpeg.gapless);
    // Consumption restarts at the first frame, which the backward seek in SeekConverter relies on.
    mpeg.consumed = 0;
    return mpeg.codec != nullptr;
}

int ConvertMpeg(MpegSource& mpeg, unsigned char* output, int capacity)
{
    if (mpeg.codec == nullptr) return 0;
    const unsigned char* data = mpeg.image.get() + mpeg.layout.dataOffset;
    const long long size = mpeg.layout.dataEnd - mpeg.layout.dataOffset;
    for (;;) {
        // Feeding continues while the codec delivers nothing; once all the data is consumed, a
        // zero-byte piece is passed and the loop stops whatever comes out.
        const long long piece = std::min(kFeedBytes, size - mpeg.consumed);
        const int delivered = PlatformMpegCodecDecode(mpeg.codec, data + mpeg.consumed, size_t(piece), output,
                                                      size_t(capacity));
        mpeg.consumed += piece;
        // A negative result from the codec is reported as 0, the end.
        if (delivered != 0 || piece == 0) return std::max(delivered, 0);
    }
}

void CloseMpegSource(MpegSource& mpeg)
{
    PlatformMpegCodecClose(mpeg.codec);
    mpeg.codec = nullptr;
}
