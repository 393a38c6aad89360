// Making stream sounds: the source attached (copied into memory or read directly),
// the decoder opened over it, the one-second ring made; and their release.
#include "sound/stream_sound.h"

#include "core/files.h"
#include "core/log.h"
#include "sound/decoders.h"
#include "sound/stream_ring.h"

#include <algorithm>

namespace {

// These are the sourceKind values of StreamEntry: 2 for a memory copy, 3 for the caller's source
// read directly.
constexpr int kCopiedSource = 2;
constexpr int kDirectSource = 3;
bool OpenCopiedSource(const ByteSource& source, StreamEntry& entry)
{
    // The whole source is copied into memoryBlock and the decoder reads the copy, so the caller
    // may close its own source once this returns.
    if (!ReadWholeSource(source, entry.memoryBlock, entry.memorySize)) {
        LogPrintf("ストリームの読み込みに必要なメモリの確保に失敗しました");
        LogPrintf("音声データの読み込みに失敗しました");
        return false;
    }
    entry.byteSource = MemoryByteSource(entry.memoryBlock.get(), size_t(entry.memorySize));
    if (entry.byteSource.user != nullptr && OpenPcmDecoder(entry.byteSource, entry.decoder, 0) == 0)
        return true;
    // On failure the memory source is closed and the copy freed, leaving the entry empty.
    if (entry.byteSource.user != nullptr) entry.byteSource.close(entry.byteSource.user);
    entry.byteSource = ByteSource{};
    entry.memoryBlock.reset();
    LogPrintf("音声データのオープンに失敗しました");
    return false;
}

bool OpenDirectSource(const ByteSource& source, StreamEntry& entry)
{
    // The decoder reads the caller's source during playback, so it must stay open for as long as
    // the stream lives.
    entry.byteSource = source;
    if (OpenPcmDecoder(source, entry.decoder, 0) == 0) return true;
    // On failure the source is not closed here; AddStreamSoundFromFile closes it.
    entry.byteSource = ByteSource{};
    LogPrintf("音声データのオープンに失敗しました");
    return false;
}

void CloseEntry(StreamState& stream)
{
    StreamEntry& entry = stream.entry;
    ClosePcmDecoder(entry.decoder);
    // A copied entry always closes its own memory source. The caller's source is closed only when
    // closesSource is set.
    const bool closes = entry.sourceKind == kCopiedSource || stream.closesSource;
    if (closes && entry.byteSource.user != nullptr) entry.byteSource.close(entry.byteSource.user);
    entry.byteSource = ByteSource{};
    entry.memoryBlock.reset();
    stream.scratch.reset();
}

bool MakeRing(SoundData& data)
{
    const PcmFormat& format = data.format;
    const int ringSize = SizesOf(data).ring;
    const MixerFormat mixerFormat{format.channels, int(format.samplesPerSecond), format.bitsPerSample,
                                  format.blockAlign};
    MixerBuffer* ring = PlatformMixerCreateBuffer(mixerFormat, ringSize);
    data.stream.scratch = AllocateTrackedBlock(ringSize);
    // Either allocation failing fails the ring. The scratch block is left for CloseEntry, which
    // AddSreamSound calls next, to reset.
    if (ring == nullptr || !data.stream.scratch) {
        PlatformMixerReleaseBuffer(ring);
        LogWrite("ストリーム風サウンドバッファの作成に失敗しました");
        return false;
    }
    // The ring becomes buffer 0, marked valid, so FreeSoundData releases it with the record.
    data.buffers[0] = {1, ring};
    data.bufferCount = 1;
    data.stream.ringSize = ringSize;
    return true;
}

} // namespace

int AddSreamSound(const ByteSource& source, Handle handle, int kind)
{
    SoundData* data = FindSound(handle);
    if (data == nullptr) return -1;
    StreamState& stream = data->stream;
    stream.entry.sourceKind = kind;
    // The source is rewound so the decoder reads from its start.
    source.seek(source.user, 0, 0);
    const bool opened = kind == kCopiedSource ? OpenCopiedSource(source, stream.entry)
                                              : OpenDirectSource(source, stream.entry);
    if (!opened) return -1;
    // MakeRing builds the ring in the decoder's format, so the format is copied first.
    data->format = stream.entry.decoder.format;
    if (!MakeRing(*data)) {
        CloseEntry(stream);
        return -1;
    }
    // closesSource is set only after every step has succeeded. On an earlier failure a direct
    // source still belongs to the caller, who closes it.
    stream.closesSource = kind == kDirectSource;
    data->streamFlag = 1;
    // A stream records its file's rate here, where a static sound would keep 0.
    data->frequency = int(data->format.samplesPerSecond);
    stream.entryCount = 1;
    // The handle is listed last, so the refill pass only ever sees a complete stream.
    ListStreamSound(handle);
    return 0;
}

int AddStreamSoundFromFile(const char* path, Handle handle, int mode)
{
    const int file = FileOpen(path);
    if (file == 0) return LogPrintf("右記のＷＡＶファイルのロードに失敗しました：%s \n", path);
    ByteSource source = FileByteSource(file);
    // Every mode except 3 makes a memory copy.
    const int kind = mode == kDirectSource ? kDirectSource : kCopiedSource;
    if (AddSreamSound(source, handle, kind) != 0) {
        source.close(source.user);
        return LogPrintf("右記のＷＡＶファイルのセットアップに失敗しました：%s \n", path);
    }
    // A copied file is closed now that its data is in memory. A direct file stays open until
    // CloseEntry.
    if (kind == kCopiedSource) source.close(source.user);
    return 0;
}

int AddStreamSoundFromImage(const void* image, int size, Handle handle)
{
    // A negative size is clamped to 0.
    ByteSource source = MemoryByteSource(image, size_t(std::max(size, 0)));
    if (source.user == nullptr) return LogPrintf("ＷＡＶファイルのストリームイメージハンドルの作成に失敗しました \n");
    const int result = AddSreamSound(source, handle, kCopiedSource);
    // The image source is closed whatever the result, because AddSreamSound keeps only its own
    // copy.
    source.close(source.user);
    if (result != 0) return LogPrintf("ＷＡＶファイルのストリームイメージのセットアップに失敗しました \n");
    return 0;
}

void CloseStream(Handle handle)
{
    SoundData* data = FindSound(handle);
    // The steps run in order: the stream is stopped, then taken off the refill list, then its
    // decoder and source are closed. The record itself is left for FreeSoundData.
    if (data == nullptr || !data->streamFlag) return;
    StopStream(handle);
    UnlistStreamSound(handle);
    CloseEntry(data->stream);
}
