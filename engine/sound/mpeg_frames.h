// The MPEG audio frame walk: ID3v2 header and ID3v1 trailer, frame headers, the
// data range, the sample count, and the encoder's delay and padding when the first
// frame carries an encoder tag.
#pragma once

#include <cstdint>

struct MpegFrameHeader {
    bool mpeg1 = false;
    int layer = 0; // 1, 2 or 3
    int bitrateKbps = 0;
    int samplesPerSecond = 0;
    int padding = 0;
    int channels = 0;
    int frameBytes = 0;
    int samplesPerFrame = 0;
};

// False for a header the walk refuses (reserved fields, free format).
bool ParseMpegFrameHeader(const unsigned char* bytes, MpegFrameHeader& header);

struct MpegLayout {
    long long dataOffset = 0;   // the first frame
    long long dataEnd = 0;      // the end of the last frame, before any trailer
    long long frameCount = 0;
    long long totalSamples = 0; // every frame's samples
    MpegFrameHeader first;
    bool infoFrame = false;     // the first frame is an encoder tag, not sound
    int encoderDelay = 0;
    int encoderPadding = 0;
};

// 0, or -1 when no frame is found or a header does not parse.
int WalkMpegFrames(const unsigned char* data, long long size, MpegLayout& layout);

// Samples a decoder delivers: never the tag frame; with `gapless` neither the
// encoder's delay nor its padding.
long long MpegSampleCount(const MpegLayout& layout, bool gapless);
