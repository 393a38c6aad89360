// Compressed WAV data decoded by libsndfile, reading a RIFF image in memory through
// its virtual I/O.
#include "platform/platform_audio_codecs.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <new>

struct PlatformWavCodec {
    const uint8_t* data = nullptr;
    sf_count_t size = 0;
    sf_count_t position = 0;
    SNDFILE* file = nullptr;
};

namespace {

sf_count_t Length(void* user) { return static_cast<PlatformWavCodec*>(user)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    PlatformWavCodec& codec = *static_cast<PlatformWavCodec*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? codec.position : codec.size;
    const sf_count_t target = base + offset;
    if (target < 0 || target > codec.size) return -1;
    codec.position = target;
    return target;
}

sf_count_t Read(void* buffer, sf_count_t count, void* user)
{
    PlatformWavCodec& codec = *static_cast<PlatformWavCodec*>(user);
    const sf_count_t available = std::clamp<sf_count_t>(codec.size - codec.position, 0, count);
    std::memcpy(buffer, codec.data + codec.position, size_t(available));
    codec.position += available;
    return available;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<PlatformWavCodec*>(user)->position; }

SF_VIRTUAL_IO virtualIo{Length, Seek, Read, Write, Tell};

} // namespace

PlatformWavCodec* PlatformWavCodecOpen(const void* image, size_t size, WavCodecInfo* info)
{
    PlatformWavCodec* codec = new (std::nothrow) PlatformWavCodec();
    if (codec == nullptr) return nullptr;
    codec->data = static_cast<const uint8_t*>(image);
    codec->size = sf_count_t(size);
    SF_INFO sfInfo{};
    codec->file = sf_open_virtual(&virtualIo, SFM_READ, &sfInfo, codec);
    if (codec->file == nullptr || sfInfo.channels <= 0 || sfInfo.samplerate <= 0 || sfInfo.frames < 0) {
        PlatformWavCodecClose(codec);
        return nullptr;
    }
    *info = {sfInfo.channels, sfInfo.samplerate, sfInfo.frames};
    return codec;
}

long long PlatformWavCodecRead(PlatformWavCodec* codec, int16_t* frames, long long frameCount)
{
    const sf_count_t read = sf_readf_short(codec->file, frames, frameCount);
    return read > 0 ? read : 0;
}

void PlatformWavCodecClose(PlatformWavCodec* codec)
{
    if (codec == nullptr) return;
    if (codec->file != nullptr) sf_close(codec->file);
    delete codec;
}
