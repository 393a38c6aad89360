// Loading sounds: a file read whole through the file layer, decoded to PCM and
// copied into static buffers (the first made new, the others duplicates sharing its
// PCM), or made a stream sound when it lasts over 180 seconds, its buffers cannot be
// made, or the creation mode asks for streaming.
#include <korvex/sound.h>

#include "core/files.h"
#include "core/last_error.h"
#include "core/log.h"
#include "core/startup_timeline.h"
#include "sound/prepared_sound.h"
#include "sound/sound_state.h"
#include "sound/stream_sound.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// LastsTooLong compares whole seconds: at 176400 bytes per second, 40000000 bytes are 226 s and
// stream, while 180.9 s still loads as a static sound.
constexpr long long kLongestStaticSeconds = 180;

MixerFormat MixerFormatOf(const PcmFormat& format)
{
    return {format.channels, int(format.samplesPerSecond), format.bitsPerSample, format.blockAlign};
}

// Buffer 0 is made new; the others duplicate it, and the first that fails ends the
// row without failing the load. -1 when buffer 0 cannot be made.
int CreateSoundBuffers(SoundData& data, int count, int bytes)
{
    // With no buffers asked, the load succeeds with none made, and FillStaticSound writes nothing.
    if (count == 0) return 0;
    MixerBuffer* first = PlatformMixerCreateBuffer(MixerFormatOf(data.format), bytes);
    // Whatever the logging call returns comes back; FillStaticSound turns any nonzero result into
    // 1, so the sound is streamed instead.
    if (first == nullptr) return LogWrite("DirectSoundBuffer の作成に失敗しました\n");
    data.buffers[0] = {1, first};
    data.bufferCount = 1;
    for (int i = 1; i < count; ++i) {
        MixerBuffer* copy = PlatformMixerDuplicateBuffer(first);
        if (copy == nullptr) break;
        data.buffers[i] = {1, copy};
        data.duplicateFlags[i] = 1;
        // The count grows with each duplicate made, so a break leaves it at the number of buffers
        // that exist.
        data.bufferCount = i + 1;
    }
    return 0;
}

bool LastsTooLong(long long bytes, const PcmFormat& format)
{
    // An unknown total (-1) counts as too long, so such a sound streams.
    return bytes < 0 || bytes / format.averageBytesPerSecond > kLongestStaticSeconds;
}

int MakeStreamFromImage(const void* image, int size, Handle handle)
{
    const int mode = Sound().SoundCreateMode;
    // The image is streamed under this mode whatever the caller set; the caller's mode is put back
    // whether or not the stream was made.
    SetSoundCreateMode(kSoundStreamFromImage);
    const int result = AddStreamSoundFromImage(image, size, handle);
    SetSoundCreateMode(mode);
    if (result != 0) return -1;
    PrepareStream(handle);
    return 0;
}

// Fills the handle's buffers with the decoded sound: 0, 1 when it must stream, -1.
int FillStaticSound(const DecodedSound& decoded, SoundData& data, int bufferCount)
{
    // Set first because CreateSoundBuffers builds buffer 0 from data.format.
    data.format = decoded.format;
    if (CreateSoundBuffers(data, bufferCount, decoded.pcmSize) != 0) return 1;
    data.frequency = int(data.format.samplesPerSecond);
    data.pcmSize = decoded.pcmSize;
    // Only buffer 0 is written; the duplicates share its PCM.
    if (data.bufferCount > 0 && !PlatformMixerWriteBuffer(data.buffers[0].buffer, 0, decoded.pcm.get(), decoded.pcmSize))
        return LogWrite("サウンドデータの転送に失敗しました_1");
    return 0;
}

// Decodes the image whole into the handle's buffers (or takes `prepared`, decoded
// ahead): 0, 1 when it must stream, -1.
int LoadStaticSound(const void* image, int size, SoundData& data, int bufferCount, const DecodedSound* prepared)
{
    if (prepared != nullptr) return FillStaticSound(*prepared, data, bufferCount);
    DecodedSound decoded;
    const int result = DecodeSoundImage(image, size, decoded);
    // A too-long result (1) or a failure (-1) passes through untouched.
    return result == 0 ? FillStaticSound(decoded, data, bufferCount) : result;
}

// A handle for the image, decoded whole (by `prepared` when it was decoded ahead) or
// streamed; -1.
int AddSoundFromImage(const void* image, int size, int bufferCount, const DecodedSound* prepared)
{
    const SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (!sound.running || bufferCount > kMaxSoundBuffers || image == nullptr || size < 0) return -1;
    const Handle handle = AddSoundData();
    if (handle == -1) return -1;
    // Starting at 1 sends every mode other than decode-whole straight to streaming.
    int result = 1;
    if (sound.SoundCreateMode == kSoundDecodeWhole)
        result = LoadStaticSound(image, size, *FindSound(handle), std::max(bufferCount, 0), prepared);
    if (result == 1) {
        // The static record is dropped and the same handle taken again, so the stream starts from
        // a fresh record under the handle the caller gets; if that slot cannot be taken again, the
        // load fails.
        FreeSoundData(handle);
        const Handle again = AddSoundDataAt(handle);
        result = again == handle ? MakeStreamFromImage(image, size, handle) : -1;
    }
    if (result == 0) return handle;
    FreeSoundData(handle);
    return -1;
}

// The whole file in memory; false with the reason, in plain words, when it is not.
bool ReadFileImage(const char* path, TrackedBlock& image, long long& size, std::string& reason)
{
    const int file = FileOpen(path);
    if (file == 0) {
        reason = DescribeOpenFailure(path);
        // The comma form logs and still returns false.
        return LogPrintf("右記のファイルのオープンに失敗しました：%s", path), false;
    }
    size = FileSize(file);
    image = AllocateTrackedBlock(size);
    // The file is read only when the block was had, and a short read counts as a failure; the file
    // is closed before either is reported.
    const bool read = image && FileRead(image.get(), 1, size_t(size), file) == size_t(size);
    FileClose(file);
    if (!image) {
        reason = "no memory for the whole file";
        return LogPrintf("右記のファイルのロードに必要なメモリの確保に失敗しました：%s", path), false;
    }
    if (!read) {
        reason = "the file cannot be read to its end";
        return LogPrintf("右記のファイルのオープンに失敗しました：%s", path), false;
    }
    return true;
}

// Streams from the path in the current create mode without reading the file whole.
int LoadStreamFile(const char* path)
{
    const Handle handle = AddSoundData();
    if (handle == -1) return -1;
    if (AddStreamSoundFromFile(path, handle, Sound().SoundCreateMode) != 0) {
        FreeSoundData(handle);
        return SetLastErrorText("load failed: %s: the file cannot be opened, or is no sound the engine decodes", path);
    }
    PrepareStream(handle);
    return handle;
}

} // namespace

int LoadSoundFile(const char* path, int bufferCount, int)
{
    const StartupStepTimer timer(StartupStep::Sounds);
    const SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (!sound.running) return SetLastErrorText("LoadSoundFile: the sound system is not running");
    if (path == nullptr) return SetLastErrorText("LoadSoundFile: no path given");
    if (sound.SoundCreateMode != kSoundDecodeWhole) return LoadStreamFile(path);
    // A sound prepared ahead gives both its image and its decoded PCM, so the file is neither read
    // nor decoded again.
    std::unique_ptr<PreparedSound> prepared = TakePreparedSound(path);
    TrackedBlock image;
    long long size = 0;
    // This reason stays only when the read succeeds but the size passes INT_MAX, since
    // ReadFileImage sets the reason only on its own failures.
    std::string reason = "larger than 2 GB";
    if (prepared != nullptr) {
        image = std::move(prepared->image);
        size = prepared->size;
    } else if (!ReadFileImage(path, image, size, reason) || size > INT_MAX) {
        LogPrintf("右記の音声ファイルのロードに失敗しました_1：%s", path);
        return LogLoadFailure(path, reason);
    }
    // Buffer counts over the limit are cut to the limit here, while LoadSoundFromImage rejects
    // them with an error.
    const int handle = AddSoundFromImage(image.get(), int(size), std::min(bufferCount, kMaxSoundBuffers),
                                         prepared != nullptr ? &prepared->sound : nullptr);
    if (handle == -1) {
        LogPrintf("右記の音声ファイルのロードに失敗しました_2：%s", path);
        LogLoadFailure(path, "not a sound format the engine decodes, or a damaged file");
    }
    return handle;
}

int LoadSoundFromImage(const void* image, int size, int bufferCount, int)
{
    if (!Sound().running) return SetLastErrorText("LoadSoundFromImage: the sound system is not running");
    if (image == nullptr) return SetLastErrorText("LoadSoundFromImage: no image given");
    if (size < 0) return SetLastErrorText("LoadSoundFromImage: size %d is negative", size);
    // A negative count is let through and becomes no buffers in AddSoundFromImage.
    if (bufferCount > kMaxSoundBuffers)
        return SetLastErrorText("LoadSoundFromImage: buffer count %d out of range 1..10", bufferCount);
    // The checks above repeat those in AddSoundFromImage so that each failure gets its own error
    // text; the lock is taken there.
    const int handle = AddSoundFromImage(image, size, bufferCount, nullptr);
    if (handle == -1)
        return SetLastErrorText("LoadSoundFromImage: not a sound format the engine decodes, or a damaged image");
    return handle;
}

int DecodeSoundImage(const void* image, int size, DecodedSound& decoded)
{
    ByteSource source = MemoryByteSource(image, size_t(size));
    if (source.user == nullptr) return -1;
    PcmDecoder decoder;
    if (OpenPcmDecoder(source, decoder, 0) != 0) {
        source.close(source.user);
        return LogPrintf("音声ファイルのＰＣＭへの変換に失敗しました");
    }
    // Measured before decoding: a sound over 180 seconds, or of unknown length, is never decoded
    // whole and returns 1.
    const bool tooLong = LastsTooLong(GetPcmTotalBytes(decoder), decoder.format);
    const int result = tooLong ? 0 : DecodeAllPcm(decoder, decoded.format, decoded.pcm, decoded.pcmSize);
    ClosePcmDecoder(decoder);
    // The source is closed on every path past its creation.
    source.close(source.user);
    if (tooLong) return 1;
    if (result != 0) return LogPrintf("音声ファイルを格納するメモリ領域の確保に失敗しました");
    return 0;
}
