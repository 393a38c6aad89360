// Decoder 3: Ogg Vorbis through the codec library, reading the source directly,
// 4096 bytes of 16-bit PCM at a time.
#include "platform/platform_audio_codecs.h"
#include "sound/decoders.h"

namespace {

// Becomes blockSize, so ReadPcm decodes straight into the caller's buffer whenever its block is
// empty and 4096 or more bytes are still wanted.
constexpr int kOggBlockSize = 4096;
// Holes in a row after which the data counts as ended (a damaged file).
constexpr int kMaxHolesInARow = 64;

struct OggState {
    PlatformVorbisFile* file = nullptr;
    long long frames = -1;
};

PlatformReader ReaderOver(const ByteSource& source)
{
    return {source.read, source.seek, source.tell, source.user};
}

void CloseOgg(PcmDecoder& decoder)
{
    PlatformVorbisClose(StateOf<OggState>(decoder).file);
    DeleteDecoderState<OggState>(decoder);
}

int OpenOgg(PcmDecoder& decoder)
{
    OggState* state = NewDecoderState<OggState>(decoder);
    if (state == nullptr) return -1;
    VorbisInfo info{};
    state->file = PlatformVorbisOpen(ReaderOver(decoder.source), &info);
    decoder.format = Pcm16Format(info.channels, info.samplesPerSecond);
    // A file the codec rejects and a layout IsPlayablePcm refuses take the same exit, which frees
    // the state so the chain can try its next decoder.
    if (state->file == nullptr || !IsPlayablePcm(decoder.format)) {
        CloseOgg(decoder);
        return -1;
    }
    state->frames = info.frames;
    decoder.blockSize = kOggBlockSize;
    decoder.kind = kDecodeOgg;
    return 0;
}

int RefillOgg(PcmDecoder& decoder, unsigned char* out)
{
    PlatformVorbisFile* file = StateOf<OggState>(decoder).file;
    // A codec error or a 64th hole in a row returns 0, which ReadPcm takes as the end of the data.
    for (int holes = 0; holes < kMaxHolesInARow; ++holes) {
        const int result = PlatformVorbisRead(file, out, decoder.blockSize);
        if (result != kVorbisHole) return result > 0 ? result : 0;
    }
    return 0;
}

long long SeekOgg(PcmDecoder& decoder, long long target)
{
    // At 16-bit stereo (blockAlign 4), byte 40000 is frame 10000; the target itself is reported as
    // the position reached.
    PlatformVorbisSeek(StateOf<OggState>(decoder).file, target / decoder.format.blockAlign);
    return target;
}

long long TotalOgg(const PcmDecoder& decoder)
{
    const long long frames = StateOf<OggState>(decoder).frames;
    // -1 when the codec gave no length.
    return frames < 0 ? -1 : frames * decoder.format.blockAlign;
}

} // namespace

const DecoderOps kOggDecoder{kMaskOgg, OpenOgg, RefillOgg, SeekOgg, TotalOgg, CloseOgg};
