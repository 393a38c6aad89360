// The decoder chain: opening tries each decoder in turn; reading, seeking, totals
// and closing work on the output block whatever the kind.
#include "sound/pcm_decoder.h"

#include "sound/decoders.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// SeekPcmSample skips a move of under 16 bytes: at blockAlign 4, a seek 3 samples away (12 bytes)
// is ignored, while one 4 samples away (16 bytes) goes through.
constexpr long long kSeekTolerance = 16;
// DecodeAllPcm's smallest first capacity, 4 MiB, unless the total is smaller.
constexpr long long kFirstDecodeBlock = 1 << 22;
constexpr long long kTypicalExpansion = 16; // PCM bytes per encoded byte, rarely more

// Tried in this order; each decoder's mask bit lets OpenPcmDecoder skip it.
const DecoderOps* const kDecoderChain[] = {&kWavPcmDecoder, &kWavCompressedDecoder, &kOggDecoder, &kMp3Decoder,
                                           &kMpegWholeDecoder};

bool TryDecoder(const DecoderOps& ops, PcmDecoder& decoder)
{
    decoder.ops = &ops;
    if (ops.open(decoder) == 0) return true;
    // Clearing the pointers leaves nothing of a failed decoder for the next one tried.
    decoder.ops = nullptr;
    decoder.state = nullptr;
    return false;
}

bool GrowBlock(TrackedBlock& block, long long size)
{
    if (size > INT_MAX) return false;
    void* grown = TrackedRealloc(block.get(), int(size), "", 0);
    if (grown == nullptr) return false;
    // TrackedRealloc has already moved or freed the old block, so it is released, not deleted,
    // before the new pointer is taken.
    block.release();
    block.reset(static_cast<unsigned char*>(grown));
    return true;
}

} // namespace

int OpenPcmDecoder(const ByteSource& source, PcmDecoder& decoder, int skippedDecoders)
{
    decoder = PcmDecoder{};
    decoder.source = source;
    bool opened = false;
    for (const DecoderOps* ops : kDecoderChain) {
        if ((skippedDecoders & ops->mask) != 0) continue;
        // Each decoder starts at byte 0, whatever an earlier failed try read; a source that cannot
        // rewind fails the whole open.
        if (source.seek(source.user, 0, 0) != 0) return -1;
        if ((opened = TryDecoder(*ops, decoder))) break;
    }
    if (!opened) return -1;
    decoder.block = AllocateTrackedBlock(decoder.blockSize);
    if (!decoder.block) {
        // The decoder opened but its block could not be had, so its state is closed and nothing
        // stays open.
        decoder.ops->close(decoder);
        return -1;
    }
    decoder.ready = 1;
    return 0;
}

int ReadPcm(PcmDecoder& decoder, void* buffer, int bytes)
{
    if (!decoder.ready) return -1;
    if (decoder.atEnd || bytes <= 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int delivered = 0;
    while (delivered < bytes) {
        // With blockSize 4096 and 10000 bytes asked, two blocks go straight to the buffer (8192
        // bytes); then one is decoded into the block, 1808 bytes are copied, and the rest waits
        // there for the next read.
        if (decoder.blockBytes == 0 && bytes - delivered >= decoder.blockSize) {
            // A whole block is wanted: decode it straight into the reader's buffer.
            const int got = decoder.ops->refill(decoder, out + delivered);
            if (got <= 0) {
                // atEnd makes later reads return 0 until SeekPcmSample clears it.
                decoder.atEnd = 1;
                break;
            }
            decoder.position += got;
            delivered += got;
            continue;
        }
        if (decoder.blockBytes == 0) {
            decoder.blockOffset = 0;
            decoder.blockBytes = decoder.ops->refill(decoder, decoder.block.get());
            if (decoder.blockBytes <= 0) {
                decoder.blockBytes = 0;
                decoder.atEnd = 1;
                break;
            }
        }
        const int count = std::min(decoder.blockBytes, bytes - delivered);
        std::memcpy(out + delivered, decoder.block.get() + decoder.blockOffset, size_t(count));
        decoder.blockOffset += count;
        decoder.blockBytes -= count;
        decoder.position += count;
        delivered += count;
    }
    return delivered;
}

void SeekPcmSample(PcmDecoder& decoder, long long sample)
{
    if (!decoder.ready || sample < 0) return;
    const long long target = sample * decoder.format.blockAlign;
    if (std::llabs(target - decoder.position) < kSeekTolerance) return;
    // The converter's seek empties the block itself.
    if (decoder.kind != kDecodeConverter) decoder.blockBytes = decoder.blockOffset = 0;
    decoder.position = decoder.ops->seek(decoder, target);
    decoder.atEnd = 0;
}

long long GetPcmTotalBytes(const PcmDecoder& decoder) { return decoder.ready ? decoder.ops->total(decoder) : -1; }


int ClosePcmDecoder(PcmDecoder& decoder)
{
    if (!decoder.ready) return -1;
    decoder.ops->close(decoder);
    decoder.block.reset();
    decoder.ready = 0;
    return 0;
}

int DecodeAllPcm(PcmDecoder& decoder, PcmFormat& format, TrackedBlock& data, int& size)
{
    // The total comes from the file; the block grows as data really arrives, so a
    // header that claims more than the file holds never costs that much memory.
    const long long total = GetPcmTotalBytes(decoder);
    const long long encoded = SourceSize(decoder.source);
    // A total of 50 MB from a 1 MB file gives min(50 MB, max(4 MiB, 16 MB)) = 16 MB; each full
    // read then doubles it, to 32 MB and then 50 MB.
    long long capacity = std::min(total, std::max(kFirstDecodeBlock, encoded * kTypicalExpansion));
    data = AllocateTrackedBlock(capacity);
    if (!data) return -1;
    // Rewinds a decoder already read from; within 16 bytes of byte 0 this does nothing.
    SeekPcmSample(decoder, 0);
    long long delivered = std::max(ReadPcm(decoder, data.get(), int(capacity)), 0);
    // A read that delivers less than asked means the data ended, which stops the growing.
    while (delivered == capacity && capacity < total) {
        capacity = std::min(capacity * 2, total);
        if (!GrowBlock(data, capacity)) return -1;
        delivered += std::max(ReadPcm(decoder, data.get() + delivered, int(capacity - delivered)), 0);
    }
    size = int(delivered);
    format = decoder.format;
    return 0;
}

bool IsPlayablePcm(PcmFormat& format)
{
    const int bits = format.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (format.channels < 1 || format.channels > 8) return false;
    if (format.samplesPerSecond < 100 || format.samplesPerSecond > 200000) return false;
    // 16-bit stereo, for example, must have blockAlign 4; the average is set only for an accepted
    // layout.
    if (format.blockAlign != format.channels * bits / 8) return false;
    format.averageBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    return true;
}

PcmFormat Pcm16Format(int channels, int rate)
{
    // The values come from the codec libraries: unsigned arithmetic, checked by
    // IsPlayablePcm afterwards.
    const uint16_t block = uint16_t(uint32_t(channels) * 2);
    // Two channels at 44100 Hz give tag 1, blockAlign 4, 176400 bytes per second, 16 bits and no
    // extra bytes.
    return {1, uint16_t(channels), uint32_t(rate), uint32_t(block) * uint32_t(rate), block, 16, 0};
}
