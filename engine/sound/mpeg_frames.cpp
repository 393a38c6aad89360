// The MPEG audio frame walk over a file image in memory. Frame sizes follow the
// MPEG-1 and MPEG-2 audio standards; every position is checked against the image.
#include "sound/mpeg_frames.h"

#include <algorithm>
#include <cstring>

namespace {

// Bitrates in kbit/s, indexed [mpeg1][layer - 1][bitrate field]; index 0 gives 0, which
// ParseMpegFrameHeader refuses, and index 15 is refused before the lookup.
constexpr int kBitrates[2][3][16] = {
    // MPEG-2 (lower sampling frequencies): Layer I, II, III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
    // MPEG-1: Layer I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
};
constexpr int kSampleRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};

constexpr long long kId3HeaderSize = 10;
constexpr long long kTrailerSize = 128;
constexpr int kLameFieldsOffset = 21; // delay and padding within the encoder tag

long long Id3Length(const unsigned char* data, long long size)
{
    if (size < kId3HeaderSize || std::memcmp(data, "ID3", 3) != 0) return 0;
    // An ID3v2 size is stored 7 bits per byte, so bytes 6..9 of 0x00 0x00 0x02 0x01 give 2 << 7 |
    // 1 = 257 body bytes, or 267 with the header.
    const long long body = (long long)(data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 |
                           (data[9] & 0x7F);
    // Only a version 4 tag with the footer flag set has a second 10-byte block after the body.
    const bool footer = data[3] == 4 && (data[5] & 0x10) != 0;
    return body + kId3HeaderSize + (footer ? kId3HeaderSize : 0);
}

long long TrailerLength(const unsigned char* data, long long size)
{
    // An image no longer than a trailer counts as all trailer, so the walk's end becomes 0 and no
    // frame is found.
    if (size <= kTrailerSize) return size;
    return std::memcmp(data + size - kTrailerSize, "TAG", 3) == 0 ? kTrailerSize : 0;
}

// The next offset from `from` where a frame sync (0xFF, then a byte of 0xF0 or
// more) begins with a whole header before `end`, or -1.
long long FindSync(const unsigned char* data, long long from, long long end)
{
    // Requiring four bytes before end lets ParseMpegFrameHeader read a whole header without
    // checking bounds.
    for (long long at = from; at + 4 <= end; ++at) {
        if (data[at] == 0xFF && data[at + 1] >= 0xF0) return at;
    }
    return -1;
}

bool ReadBigEndian32(const unsigned char* data, long long at, long long end, uint32_t& value)
{
    if (at + 4 > end) return false;
    value = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    return true;
}

// An encoder tag ("Xing" or "Info") in the first frame, with the delay and padding
// of a following "LAME" extension.
void ReadEncoderTag(const unsigned char* data, long long frameEnd, MpegLayout& layout)
{
    const MpegFrameHeader& first = layout.first;
    // The tag follows the 4-byte header and the Layer III side information, whose size depends on
    // the MPEG version and on whether the frame is mono.
    const int sideInfo = first.mpeg1 ? (first.channels == 1 ? 17 : 32) : (first.channels == 1 ? 9 : 17);
    long long at = layout.dataOffset + 4 + sideInfo;
    if (at + 8 > frameEnd) return;
    if (std::memcmp(data + at, "Xing", 4) != 0 && std::memcmp(data + at, "Info", 4) != 0) return;
    layout.infoFrame = true;
    uint32_t flags = 0;
    ReadBigEndian32(data, at + 4, frameEnd, flags);
    // Each set flag bit adds its optional field (4, 4, 100 and 4 bytes) before the place of a
    // possible LAME extension.
    at += 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (at + kLameFieldsOffset + 3 > frameEnd || std::memcmp(data + at, "LAME", 4) != 0) return;
    const unsigned char* fields = data + at + kLameFieldsOffset;
    // Delay and padding are two 12-bit values packed into three bytes: 0x24 0x02 0x40 gives a
    // delay of 0x240 = 576 and a padding of 0x240 = 576.
    layout.encoderDelay = fields[0] << 4 | fields[1] >> 4;
    layout.encoderPadding = (fields[1] & 0x0F) << 8 | fields[2];
}

} // namespace

bool ParseMpegFrameHeader(const unsigned char* b, MpegFrameHeader& header)
{
    if (b[0] != 0xFF || b[1] < 0xF0) return false;
    const int layerField = (b[1] >> 1) & 3;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    if (layerField == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    header.mpeg1 = (b[1] & 0x08) != 0;
    header.layer = 4 - layerField;
    header.bitrateKbps = kBitrates[header.mpeg1][header.layer - 1][bitrateIndex];
    header.samplesPerSecond = kSampleRates[header.mpeg1][rateIndex];
    header.padding = (b[2] >> 1) & 1;
    header.channels = (b[3] >> 6) == 3 ? 1 : 2;
    const int rate = header.samplesPerSecond;
    const int kbps = header.bitrateKbps;
    if (header.layer == 1) {
        // Frame sizes truncate: MPEG-1 Layer III at 128 kbit/s and 44100 Hz gives 144000 * 128 /
        // 44100 = 417 bytes, or 418 with padding.
        header.frameBytes = (12000 * kbps / rate + header.padding) * 4;
        header.samplesPerFrame = 384;
    } else if (header.layer == 2 || header.mpeg1) {
        header.frameBytes = 144000 * kbps / rate + header.padding;
        header.samplesPerFrame = 1152;
    } else {
        header.frameBytes = 72000 * kbps / rate + header.padding;
        header.samplesPerFrame = 576;
    }
    // The header is filled in even when false is returned; a zero bitrate fails here.
    return kbps != 0;
}

int WalkMpegFrames(const unsigned char* data, long long size, MpegLayout& layout)
{
    layout = MpegLayout{};
    const long long trailer = TrailerLength(data, size);
    const long long end = size - trailer;
    long long at = Id3Length(data, size);
    while (at < end && (at = FindSync(data, at, end)) >= 0) {
        MpegFrameHeader header;
        // One header that does not parse after a sync fails the whole walk; there is no search for
        // the next sync.
        if (!ParseMpegFrameHeader(data + at, header) || header.frameBytes == 0) return -1;
        if (layout.frameCount == 0) {
            layout.first = header;
            layout.dataOffset = at;
        }
        ++layout.frameCount;
        layout.totalSamples += header.samplesPerFrame;
        at += header.frameBytes;
        // at may pass end when the last frame is cut short; dataEnd is clipped so that the data
        // range stays inside the image.
        layout.dataEnd = std::min(at, end);
    }
    if (layout.frameCount == 0) return -1;
    // The tag is looked for only inside the first frame, which is itself clipped to the end before
    // the trailer.
    ReadEncoderTag(data, std::min(layout.dataOffset + layout.first.frameBytes, end), layout);
    return 0;
}

long long MpegSampleCount(const MpegLayout& layout, bool gapless)
{
    long long samples = layout.totalSamples;
    // Example: 100 frames of 1152 samples with a tag frame give 114048; gapless, with a delay of
    // 576 and a padding of 1000, this gives 112472, and a negative result clamps to 0.
    if (layout.infoFrame) samples -= layout.first.samplesPerFrame;
    if (gapless) samples -= layout.encoderDelay + layout.encoderPadding;
    return std::max(samples, 0LL);
}
