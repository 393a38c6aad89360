// Decoder 4: MPEG-1/2 Layer III files (MP3), walked frame by frame by the engine
// and converted piece by piece by the codec. Playback is gapless: the encoder's
// delay and padding are cut, so a looped MP3 joins without a pause.
#include "sound/converter.h"
#include "sound/decoders.h"
#include "sound/mpeg_source.h"

namespace {

constexpr int kLayer3 = 3;

MpegSource& SourceOf(const PcmDecoder& decoder) { return StateOf<MpegSource>(decoder); }

bool Reopen(PcmDecoder& decoder) { return RestartMpegCodec(SourceOf(decoder)); }

int Refill(PcmDecoder& decoder, unsigned char* out) { return ConvertMpeg(SourceOf(decoder), out, decoder.blockSize); }

int Convert(PcmDecoder& decoder) { return Refill(decoder, decoder.block.get()); }

const ConverterOps kCodec{Reopen, Convert};

void CloseMp3(PcmDecoder& decoder)
{
    CloseMpegSource(SourceOf(decoder));
    DeleteDecoderState<MpegSource>(decoder);
}

int OpenMp3(PcmDecoder& decoder)
{
    MpegSource* mpeg = NewDecoderState<MpegSource>(decoder);
    if (mpeg == nullptr) return -1;
    mpeg->gapless = true;
    // Layers I and II are left to the whole-file decoder.
    if (!OpenMpegSource(decoder, *mpeg) || mpeg->layout.first.layer != kLayer3) {
        CloseMp3(decoder);
        return -1;
    }
    const int blockAlign = decoder.format.blockAlign;
    decoder.blockSize = int(decoder.format.averageBytesPerSecond * 4 / 3) / blockAlign * blockAlign;
    decoder.kind = kDecodeConverter;
    return 0;
}

long long SeekMp3(PcmDecoder& decoder, long long target) { return SeekConverter(decoder, kCodec, target); }

long long TotalMp3(const PcmDecoder& decoder)
{
    return MpegSampleCount(SourceOf(decoder).layout, true) * decoder.format.blockAlign;
}

} // namespace

const DecoderOps kMp3Decoder{kMaskMp3, OpenMp3, Refill, SeekMp3, TotalMp3, CloseMp3};
