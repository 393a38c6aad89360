// What both MPEG decoders keep: the file image, its frame layout, and a codec fed
// from it in pieces.
#pragma once

#include "platform/platform_audio_codecs.h"
#include "sound/mpeg_frames.h"
#include "sound/pcm_decoder.h"

struct MpegSource {
    TrackedBlock image;
    long long imageSize = 0;
    MpegLayout layout;
    PlatformMpegCodec* codec = nullptr;
    long long consumed = 0; // encoded bytes handed to the codec, from the first frame
    bool gapless = false;
};

// Copies the source, walks its frames and sets the decoder's 16-bit format; false
// when the data is no MPEG audio the mixer can play.
bool OpenMpegSource(PcmDecoder& decoder, MpegSource& mpeg);
// A fresh codec at the first frame.
bool RestartMpegCodec(MpegSource& mpeg);
// Converts the next pieces into `output`: the bytes delivered, 0 at the end.
int ConvertMpeg(MpegSource& mpeg, unsigned char* output, int capacity);
void CloseMpegSource(MpegSource& mpeg);
