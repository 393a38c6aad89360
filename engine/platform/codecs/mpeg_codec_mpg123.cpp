// MPEG audio decoded by libmpg123 in feed mode: the engine walks the frames itself
// and hands the encoded bytes over in pieces.
#include "platform/platform_audio_codecs.h"

#include <mpg123.h>

#include <mutex>

// The opaque handle callers hold; it owns the mpg123 handle.
struct PlatformMpegCodec {
    mpg123_handle* handle = nullptr;
};

namespace {

bool InitialiseLibrary()
{
    // The library is initialised once per process; a failure is remembered, so every later open
    // fails too.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
    return ready;
}

bool Configure(mpg123_handle* handle, int samplesPerSecond, int channels, bool gapless)
{
    long flags = MPG123_QUIET;
    if (gapless) flags |= MPG123_GAPLESS;
    if (mpg123_param(handle, MPG123_FLAGS, flags, 0) != MPG123_OK) return false;
    // Clears every accepted format so that only the one set next is produced: signed 16-bit at the
    // given rate, mono when channels is 1 and stereo otherwise.
    if (mpg123_format_none(handle) != MPG123_OK) return false;
    const int layout = channels == 1 ? MPG123_MONO : MPG123_STEREO;
    if (mpg123_format(handle, samplesPerSecond, layout, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
    // Feed mode: encoded bytes arrive through mpg123_decode, not from a file.
    return mpg123_open_feed(handle) == MPG123_OK;
}

} // namespace

PlatformMpegCodec* PlatformMpegCodecOpen(int samplesPerSecond, int channels, bool gapless)
{
    if (!InitialiseLibrary()) return nullptr;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (handle == nullptr) return nullptr;
    if (!Configure(handle, samplesPerSecond, channels, gapless)) {
        mpg123_delete(handle);
        return nullptr;
    }
    return new PlatformMpegCodec{handle};
}

int PlatformMpegCodecDecode(PlatformMpegCodec* codec, const uint8_t* input, size_t inputBytes, uint8_t* output,
                            size_t capacity)
{
    size_t delivered = 0;
    int result = MPG123_OK;
    do {
        size_t done = 0;
        // Input is passed only on the first pass; later passes drain what the library already
        // holds, stopping when it needs more, on an error or when output is full.
        result = mpg123_decode(codec->handle, input, inputBytes, output + delivered, capacity - delivered, &done);
        input = nullptr;
        inputBytes = 0;
        delivered += done;
    } while ((result == MPG123_OK || result == MPG123_NEW_FORMAT) && delivered < capacity);
    // An error returns -1 even when some bytes were already delivered.
    if (result == MPG123_ERR) return -1;
    return int(delivered);
}

void PlatformMpegCodecClose(PlatformMpegCodec* codec)
{
    // Null is accepted.
    if (codec == nullptr) return;
    mpg123_delete(codec->handle);
    delete codec;
}
