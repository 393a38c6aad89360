// The music handle table: each handle owns a copy of one music file, read whole
// through the file layer. The content is not examined until the music is played.
#include "sound/music.h"

#include "core/files.h"
#include "core/log.h"
#include "sound/sound_state.h"

#include <cstring>

namespace {

HandleTable<MusicData>& Table()
{
    // Created on first use; it holds at most kMusicCapacity handles of kind kHandleMusic.
    static HandleTable<MusicData> table(kHandleMusic, kMusicCapacity);
    return table;
}

// The whole file in a new block; empty (after logging why) when it cannot be read.
TrackedBlock ReadWholeMusicFile(const char* path, int& size)
{
    // size is set only on success; each failure returns an empty block after logging why.
    const int file = FileOpen(path);
    if (file == 0) {
        LogPrintf("ミュージックファイル %s の読み込みに失敗しました in LoadMusicMem", path);
        LogLoadFailure(path, DescribeOpenFailure(path));
        return TrackedBlock();
    }
    const long long fileSize = FileSize(file);
    TrackedBlock image = AllocateTrackedBlock(fileSize);
    if (!image) {
        FileClose(file);
        LogPrintf("ミュージックファイル %s を読み込むメモリ領域の確保に失敗しました in LoadMusicMem", path);
        return TrackedBlock();
    }
    // A short read fails the load, so a partial file is never returned.
    const bool read = FileRead(image.get(), 1, size_t(fileSize), file) == size_t(fileSize);
    FileClose(file);
    if (!read) {
        LogPrintf("ミュージックファイル %s の読み込みに失敗しました in LoadMusicMem", path);
        LogLoadFailure(path, "the file cannot be read to its end");
        return TrackedBlock();
    }
    size = int(fileSize);
    return image;
}

} // namespace

Handle AddMusicData()
{
    if (!Sound().running) return LogWrite("サウンドシステムが動いていないため音楽を再生できません\n");
    HandleTable<MusicData>& table = Table();
    // A full table is refused before Allocate is asked for a slot.
    if (table.usedCount() == table.capacity()) return LogWrite("ミュージックデータの数が許容量を越えました終了します");
    const Handle handle = table.Allocate();
    if (handle == -1) LogWrite("メモリ領域の確保に失敗しました in AddMusicData");
    return handle;
}

Handle LoadMusicMem(const char* path)
{
    int size = 0;
    // Bytes read ahead by PrepareMusicFile come first; the file is opened only when none are kept
    // for this path.
    TrackedBlock image = PreparedMusicImage(path, size);
    if (!image) image = ReadWholeMusicFile(path, size);
    if (!image) return -1;
    const Handle handle = AddMusicData();
    // When no handle can be added, the image is dropped with this scope.
    if (handle == -1) return -1;
    MusicData* music = FindMusicData(handle);
    music->image = std::move(image);
    music->imageSize = size;
    return handle;
}

MusicData* FindMusicData(Handle handle) { return Table().Lookup(handle); }

int DeleteMusicHandle(Handle handle)
{
    MusicData* music = FindMusicData(handle);
    if (music == nullptr) return -1;
    // A playing handle is stopped first, which closes the sequencer device and deletes the
    // temporary file.
    if (MusicHandleState(handle) == 1) StopMusicHandle(handle);
    // The image bytes are zeroed before the slot is freed.
    std::memset(music->image.get(), 0, size_t(music->imageSize));
    return Table().Free(handle);
}

void DeleteAllMusicHandles()
{
    // Deleting goes handle by handle, so any handle that is playing is stopped as well.
    Table().ForEach([](Handle handle) { DeleteMusicHandle(handle); });
}

int MusicHandleCount() { return Table().usedCount(); }
