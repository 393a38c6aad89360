// Compressed WAV data decoded by libsndfile, reading a RIFF image in memory through
// its virtual I/O.
#include "platform/platform_audio_codecs.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

// data points at the caller's image without copying it, so that memory must outlive the codec.
struct PlatformWavCodec {
    const uint8_t* data = nullptr;
    sf_count_t size = 0;
    // The read cursor in the image, kept within 0..size by Seek.
    sf_count_t position = 0;
    SNDFILE* file = nullptr;
    int channels = 0;
    // Float samples (-1 .. 1) are read as floats and scaled here: libsndfile's 16-bit
    // read of a float file does not scale them.
    bool floatSamples = false;
    // Sized to kFloatChunkFrames times the channel count at open.
    std::vector<float> floatChunk;
};

namespace {

sf_count_t Length(void* user) { return static_cast<PlatformWavCodec*>(user)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    PlatformWavCodec& codec = *static_cast<PlatformWavCodec*>(user);
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end: size 100 with SEEK_END and
    // -10 gives 90.
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? codec.position : codec.size;
    const sf_count_t target = base + offset;
    // A target outside 0..size returns -1 and leaves the position unchanged.
    if (target < 0 || target > codec.size) return -1;
    codec.position = target;
    return target;
}

sf_count_t Read(void* buffer, sf_count_t count, void* user)
{
    PlatformWavCodec& codec = *static_cast<PlatformWavCodec*>(user);
    // At most the bytes left are copied, so a read at the end returns 0.
    const sf_count_t available = std::clamp<sf_count_t>(codec.size - codec.position, 0, count);
    std::memcpy(buffer, codec.data + codec.position, size_t(available));
    codec.position += available;
    return available;
}

// Writing does nothing; the file is opened only for reading.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<PlatformWavCodec*>(user)->position; }

// Not const because sf_open_virtual takes a non-const pointer.
SF_VIRTUAL_IO virtualIo{Length, Seek, Read, Write, Tell};

constexpr sf_count_t kFloatChunkFrames = 1024;

bool HasFloatSamples(const SF_INFO& info)
{
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// Full scale (-1 .. 1) onto -32768 .. 32767, as the integer widths map; beyond it
// clipped, and a value that is not a number silent.
int16_t SampleOf(float value)
{
    if (std::isnan(value)) return 0;
    // 0.5 gives 16384, 1.0 gives 32768 and is clipped to 32767, and -1.0 gives -32768.
    return int16_t(std::clamp<long>(std::lrint(double(value) * 32768.0), -32768, 32767));
}

long long ReadFloatFrames(PlatformWavCodec& codec, int16_t* frames, long long frameCount)
{
    long long done = 0;
    while (done < frameCount) {
        // Interleaved chunks of at most 1024 frames: 2500 frames are read as 1024, 1024, 452,
        // stopping early on a short or failed read.
        const sf_count_t wanted = std::min<sf_count_t>(frameCount - done, kFloatChunkFrames);
        const sf_count_t read = sf_readf_float(codec.file, codec.floatChunk.data(), wanted);
        if (read <= 0) break;
        int16_t* out = frames + done * codec.channels;
        for (sf_count_t i = 0; i < read * codec.channels; ++i) out[i] = SampleOf(codec.floatChunk[size_t(i)]);
        done += read;
        if (read < wanted) break;
    }
    return done;
}

} // namespace

PlatformWavCodec* PlatformWavCodecOpen(const void* image, size_t size, WavCodecInfo* info)
{
    PlatformWavCodec* codec = new (std::nothrow) PlatformWavCodec();
    if (codec == nullptr) return nullptr;
    codec->data = static_cast<const uint8_t*>(image);
    codec->size = sf_count_t(size);
    SF_INFO sfInfo{};
    codec->file = sf_open_virtual(&virtualIo, SFM_READ, &sfInfo, codec);
    // A file that did not open, or reports no channels, no rate or a negative length, is refused;
    // Close handles a null file.
    if (codec->file == nullptr || sfInfo.channels <= 0 || sfInfo.samplerate <= 0 || sfInfo.frames < 0) {
        PlatformWavCodecClose(codec);
        return nullptr;
    }
    codec->channels = sfInfo.channels;
    codec->floatSamples = HasFloatSamples(sfInfo);
    if (codec->floatSamples) {
        try {
            // resize may throw std::bad_alloc, which is caught so open returns null instead.
            codec->floatChunk.resize(size_t(kFloatChunkFrames) * size_t(sfInfo.channels));
        } catch (const std::bad_alloc&) {
            PlatformWavCodecClose(codec);
            return nullptr;
        }
    }
    *info = {sfInfo.channels, sfInfo.samplerate, sfInfo.frames};
    return codec;
}

long long PlatformWavCodecRead(PlatformWavCodec* codec, int16_t* frames, long long frameCount)
{
    // Returns frames read; 0 at the end or on an error.
    if (codec->floatSamples) return ReadFloatFrames(*codec, frames, frameCount);
    const sf_count_t read = sf_readf_short(codec->file, frames, frameCount);
    return read > 0 ? read : 0;
}

void PlatformWavCodecClose(PlatformWavCodec* codec)
{
    if (codec == nullptr) return;
    // The file is null when open failed.
    if (codec->file != nullptr) sf_close(codec->file);
    delete codec;
}
