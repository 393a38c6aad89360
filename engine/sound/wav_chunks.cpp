// The RIFF/WAVE chunk walk. Every size comes from the file, so each is checked
// against what the source holds before it is used, and every skip moves forward.
#include "sound/wav_chunks.h"

#include "core/little_endian.h"
#include "sound/decoders.h"

#include <algorithm>
#include <cstring>

namespace {

// The fmt chunk must hold at least the 16 bytes ParseFormat always reads. The upper bound caps
// what ReadFmtChunk allocates. The extraSize field at offset 16 is read only when the chunk
// reaches 18 bytes.
constexpr int kMinFmtSize = 16;
constexpr int kMaxFmtSize = 65536;
constexpr int kFormatRecordSize = 18;

struct ChunkHeader {
    char id[4];
    uint32_t size;
};

// Reads a four-byte id and a little-endian 32-bit size. It returns false once fewer than 8 bytes
// remain, which is how FindDataChunk's loop ends.
bool ReadChunkHeader(const ByteSource& source, ChunkHeader& header)
{
    unsigned char bytes[8];
    if (!ReadExactly(source, bytes, 8)) return false;
    std::memcpy(header.id, bytes, 4);
    header.size = ReadLe32(bytes + 4);
    return true;
}

bool IsId(const char* id, const char* expected) { return std::memcmp(id, expected, 4) == 0; }

// Moves forward from the current position, and fails when the target lies past the source's end or
// the seek fails.
bool Skip(const ByteSource& source, long long bytes, long long sourceSize)
{
    const long long target = source.tell(source.user) + bytes;
    return target <= sourceSize && source.seek(source.user, target, 0) == 0;
}

PcmFormat ParseFormat(const unsigned char* fmt, int size)
{
    PcmFormat format{};
    format.formatTag = uint16_t(ReadLe16(fmt));
    format.channels = uint16_t(ReadLe16(fmt + 2));
    format.samplesPerSecond = ReadLe32(fmt + 4);
    format.averageBytesPerSecond = ReadLe32(fmt + 8);
    format.blockAlign = uint16_t(ReadLe16(fmt + 12));
    format.bitsPerSample = uint16_t(ReadLe16(fmt + 14));
    format.extraSize = size >= kFormatRecordSize ? uint16_t(ReadLe16(fmt + 16)) : 0;
    // A chunk shorter than 18 bytes gets its sample width from blockAlign and channels: blockAlign
    // 4 with 2 channels gives 16 bits. With 0 channels the file's own value stays.
    if (size < kFormatRecordSize && format.channels != 0)
        format.bitsPerSample = uint16_t(format.blockAlign / format.channels * 8);
    return format;
}

bool ReadFmtChunk(const ByteSource& source, const ChunkHeader& header, long long sourceSize, WavLayout& layout)
{
    const long long remaining = sourceSize - source.tell(source.user);
    // The size is checked against the bytes left after the header before anything is allocated.
    if (header.size < kMinFmtSize || header.size > kMaxFmtSize || header.size > remaining) return false;
    layout.fmtSize = int(header.size);
    layout.fmtChunk = AllocateTrackedBlock(layout.fmtSize);
    if (!layout.fmtChunk || !ReadExactly(source, layout.fmtChunk.get(), layout.fmtSize)) return false;
    layout.format = ParseFormat(layout.fmtChunk.get(), layout.fmtSize);
    return true;
}

bool FindDataChunk(const ByteSource& source, long long sourceSize, WavLayout& layout)
{
    // Chunk bodies are padded to even length, so an odd fmt chunk is followed by one pad byte.
    if ((layout.fmtSize & 1) != 0 && !Skip(source, 1, sourceSize)) return false;
    ChunkHeader header;
    while (ReadChunkHeader(source, header)) {
        if (IsId(header.id, "data")) {
            layout.dataOffset = source.tell(source.user);
            // A data size larger than the source holds is cut: a header claiming 1000 bytes with
            // 600 left gives 600.
            layout.dataSize = std::min<long long>(header.size, sourceSize - layout.dataOffset);
            return true;
        }
        // Skips the body and its pad byte. The sum is taken in long long so a size of 0xFFFFFFFF
        // plus its pad does not wrap.
        if (!Skip(source, (long long)header.size + (header.size & 1), sourceSize)) return false;
    }
    return false;
}

} // namespace

int WalkWavChunks(const ByteSource& source, WavLayout& layout)
{
    const long long sourceSize = SourceSize(source);
    unsigned char riff[12];
    // "RIFF", a size that is not checked, then "WAVE".
    if (sourceSize < 12 || !ReadExactly(source, riff, 12)) return -1;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
    ChunkHeader header;
    if (!ReadChunkHeader(source, header)) return -1;
    // One "bext" chunk is passed over only when it comes directly after the RIFF header; the chunk
    // after it must be "fmt ".
    if (IsId(header.id, "bext") && (!Skip(source, header.size, sourceSize) || !ReadChunkHeader(source, header)))
        return -1;
    if (!IsId(header.id, "fmt ") || !ReadFmtChunk(source, header, sourceSize, layout)) return -1;
    // "data" may follow any number of other chunks.
    return FindDataChunk(source, sourceSize, layout) ? 0 : -1;
}
