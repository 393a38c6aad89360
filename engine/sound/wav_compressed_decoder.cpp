// Decoder 2: WAV files of any format the codec library turns into PCM (ADPCM,
// mu-law, A-law, GSM ...). The chunk walk is the engine's own; the codec sees a
// fresh RIFF image holding only the fmt chunk and the data that walk found.
#include "core/little_endian.h"
#include "platform/platform_audio_codecs.h"
#include "sound/converter.h"
#include "sound/decoders.h"
#include "sound/wav_chunks.h"

#include <cstring>

namespace {

constexpr uint16_t kFormatTagPcm = 1;

// image owns the rebuilt RIFF bytes the codec decodes from, so it must outlive the codec. frames
// is the count the codec reported, and it gives the total length.
struct CompressedWavState {
    TrackedBlock image;
    long long imageSize = 0;
    PlatformWavCodec* codec = nullptr;
    long long frames = 0;
};

// Least significant byte first.
void PutLe32(unsigned char* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[i] = (unsigned char)(value >> (8 * i));
}

void PutChunkHeader(unsigned char* out, const char* id, uint32_t size)
{
    std::memcpy(out, id, 4);
    PutLe32(out + 4, size);
}

// RIFF, WAVE, the fmt chunk (padded to even) and the data chunk, read from the source.
bool BuildImage(const PcmDecoder& decoder, const WavLayout& layout, CompressedWavState& state)
{
    // Layout: a 12-byte RIFF header, an 8-byte fmt header, the padded fmt body, an 8-byte data
    // header, then the data. With fmtSize 20 and dataSize 1000, that is 1048 bytes with a RIFF
    // size field of 1040.
    const long long fmtPadded = layout.fmtSize + (layout.fmtSize & 1);
    state.imageSize = 12 + 8 + fmtPadded + 8 + layout.dataSize;
    state.image = AllocateTrackedBlock(state.imageSize);
    if (!state.image) return false;
    unsigned char* out = state.image.get();
    PutChunkHeader(out, "RIFF", uint32_t(state.imageSize - 8));
    std::memcpy(out + 8, "WAVE", 4);
    PutChunkHeader(out + 12, "fmt ", uint32_t(layout.fmtSize));
    std::memcpy(out + 20, layout.fmtChunk.get(), size_t(layout.fmtSize));
    // With an even fmtSize this byte is overwritten by the data header, which starts at the same
    // place; with an odd one it is the pad.
    out[20 + layout.fmtSize] = 0;
    unsigned char* data = out + 20 + fmtPadded;
    PutChunkHeader(data, "data", uint32_t(layout.dataSize));
    const ByteSource& source = decoder.source;
    // The data is copied from the offset the chunk walk found, and the build fails if the source
    // holds fewer bytes.
    return source.seek(source.user, layout.dataOffset, 0) == 0 && ReadExactly(source, data + 8, layout.dataSize);
}

// Closes the codec and opens a new one over the same image, so decoding starts again from the
// first frame. kCodec hands this to SeekConverter.
bool ReopenCodec(PcmDecoder& decoder)
{
    CompressedWavState& state = StateOf<CompressedWavState>(decoder);
    PlatformWavCodecClose(state.codec);
    WavCodecInfo info{};
    state.codec = PlatformWavCodecOpen(state.image.get(), size_t(state.imageSize), &info);
    state.frames = info.frames;
    return state.codec != nullptr;
}

// Asks for at most blockSize / blockAlign frames of 16-bit samples and returns bytes. Without a
// codec it returns 0.
int RefillCompressedWav(PcmDecoder& decoder, unsigned char* out)
{
    CompressedWavState& state = StateOf<CompressedWavState>(decoder);
    if (state.codec == nullptr) return 0;
    const int blockAlign = decoder.format.blockAlign;
    const long long frames =
        PlatformWavCodecRead(state.codec, reinterpret_cast<int16_t*>(out), decoder.blockSize / blockAlign);
    return int(frames * blockAlign);
}

// Decodes into the decoder's own block buffer rather than a caller's.
int ConvertBlock(PcmDecoder& decoder) { return RefillCompressedWav(decoder, decoder.block.get()); }

const ConverterOps kCodec{ReopenCodec, ConvertBlock};

void CloseCompressedWav(PcmDecoder& decoder)
{
    PlatformWavCodecClose(StateOf<CompressedWavState>(decoder).codec);
    DeleteDecoderState<CompressedWavState>(decoder);
}

// Plain PCM reaches this decoder only when the PCM decoder is masked; its fields
// must then hold as they must there.
bool IsAcceptedLayout(WavLayout& layout)
{
    PcmFormat format = layout.format;
    // A non-PCM tag passes here, and the codec's open decides whether it is playable.
    return format.formatTag != kFormatTagPcm || IsPlayablePcm(format);
}

int OpenCompressedWav(PcmDecoder& decoder)
{
    WavLayout layout;
    if (WalkWavChunks(decoder.source, layout) != 0 || !IsAcceptedLayout(layout)) return -1;
    CompressedWavState* state = NewDecoderState<CompressedWavState>(decoder);
    if (state == nullptr) return -1;
    WavCodecInfo info{};
    // If the image cannot be built, codec stays null and the check below cleans up.
    if (BuildImage(decoder, layout, *state))
        state->codec = PlatformWavCodecOpen(state->image.get(), size_t(state->imageSize), &info);
    // The output is always 16-bit PCM at the channels and rate the codec reports, whatever the
    // file's own format.
    decoder.format = Pcm16Format(info.channels, info.samplesPerSecond);
    if (state->codec == nullptr || !IsPlayablePcm(decoder.format)) {
        // Closes the codec and deletes the state, so a failed open leaves nothing attached.
        CloseCompressedWav(decoder);
        return -1;
    }
    state->frames = info.frames;
    decoder.dataOffset = layout.dataOffset;
    decoder.dataSize = layout.dataSize;
    // One second of decoded output per block.
    decoder.blockSize = int(decoder.format.averageBytesPerSecond);
    decoder.kind = kDecodeConverter;
    return 0;
}

long long SeekCompressedWav(PcmDecoder& decoder, long long target) { return SeekConverter(decoder, kCodec, target); }

long long TotalCompressedWav(const PcmDecoder& decoder)
{
    // Frames times the output blockAlign: 44100 stereo 16-bit frames (blockAlign 4) give 176400
    // bytes.
    return StateOf<CompressedWavState>(decoder).frames * decoder.format.blockAlign;
}

} // namespace

const DecoderOps kWavCompressedDecoder{kMaskWavCompressed, OpenCompressedWav, RefillCompressedWav, SeekCompressedWav,
                                       TotalCompressedWav, CloseCompressedWav};
