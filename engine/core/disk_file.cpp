// Disk files, with or without an access thread and its read-ahead cache.
#include "core/disk_file.h"

#include "core/log.h"
#include "core/seek_target.h"
#include "core/tracked_object.h"
#include "platform/platform_disk.h"

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// An event that stays signalled until it is reset.
class ManualResetEvent {
public:
    // Set wakes every waiter. Reset does not notify, because nothing waits for the unsignalled
    // state.
    explicit ManualResetEvent(bool signalled) : signalled_(signalled) {}
    void Set()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
        changed_.notify_all();
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = false;
    }
    bool IsSet()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return signalled_;
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return signalled_; });
    }
    bool WaitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Returns whether the event was signalled when the wait ended. It is false only on
        // timeout.
        return changed_.wait_for(lock, timeout, [this] { return signalled_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

enum DiskCommand { kCommandOpen, kCommandCloseFile, kCommandRead, kCommandSeek, kCommandEnd };

} // namespace

struct DiskFile {
    int descriptor = -1;
    int threaded = 0;
    int useCache = 0;
    int asyncRead = 0;
    int atEnd = 0;
    long long position = 0;
    long long size = 0;
    std::string path;

    std::thread thread;
    // The caller sets `requestEvent` to hand the thread a command. The thread sets `doneEvent`
    // when the command is finished.
    ManualResetEvent requestEvent{false};
    // Starts signalled so the first PostCommand does not block.
    ManualResetEvent doneEvent{true};
    // Written by the caller before `requestEvent` is set. The event's mutex makes the new value
    // visible to the access thread.
    int command = kCommandOpen;
    int threadFailed = 0;

    unsigned char* readDestination = nullptr;
    long long readPosition = 0;
    long long readBytes = 0;
    long long readDone = 0;
    long long seekTarget = 0;

    // `cacheFill` bytes of the file, starting at `cacheFilePosition`, held for a read that starts
    // exactly there.
    TrackedBlock cache;
    long long cacheFilePosition = 0;
    long long cacheFill = 0;
};

namespace {

void PostCommand(DiskFile* file, int command)
{
    // Waits for the previous command to finish. `doneEvent` is reset before the request is set, so
    // a waiter never sees this command as already done.
    file->doneEvent.Wait();
    file->command = command;
    file->doneEvent.Reset();
    file->requestEvent.Set();
}

void ReadAhead(DiskFile* file)
{
    // Appends to the cache at the file position just after its current contents. Failed or empty
    // reads leave it unchanged.
    const long long got = PlatformReadAt(file->descriptor, file->cache.get() + file->cacheFill,
                                         size_t(kDiskFileCacheSize - file->cacheFill), file->cacheFilePosition + file->cacheFill);
    if (got > 0) file->cacheFill += got;
}

// A read takes what the cache holds for its start position, then reads the rest
// directly; the cache then restarts after the request unless it still has data.
void ExecuteRead(DiskFile* file)
{
    long long done = 0;
    // The cache is used only for a read starting exactly at `cacheFilePosition`. Example: 300
    // bytes cached at 1000 and a 100-byte read at 1000: 100 are copied, the other 200 move to the
    // front and the cache now starts at 1100.
    if (file->cache && file->cacheFill > 0 && file->readPosition == file->cacheFilePosition) {
        done = file->cacheFill < file->readBytes ? file->cacheFill : file->readBytes;
        std::memcpy(file->readDestination, file->cache.get(), size_t(done));
        std::memmove(file->cache.get(), file->cache.get() + done, size_t(file->cacheFill - done));
        file->cacheFill -= done;
        file->cacheFilePosition += done;
    }
    if (done < file->readBytes) {
        const long long got = PlatformReadAt(file->descriptor, file->readDestination + done,
                                             size_t(file->readBytes - done), file->readPosition + done);
        // A platform failure makes the whole result -1, even if bytes came from the cache.
        done = got < 0 ? -1 : done + got;
        // After a direct read the cache restarts empty at the end of the request, ready for a
        // sequential reader.
        file->cacheFilePosition = file->readPosition + file->readBytes;
        file->cacheFill = 0;
    }
    file->readDone = done;
}

void AccessThread(DiskFile* file)
{
    for (;;) {
        // Without a cache, the thread sleeps until a command arrives. With one, every 100 ms
        // without a command it reads ahead while the file is open and the cache has room.
        if (!file->useCache) {
            file->requestEvent.Wait();
        } else if (!file->requestEvent.WaitFor(std::chrono::milliseconds(100))) {
            if (file->descriptor >= 0 && file->cacheFill < kDiskFileCacheSize) ReadAhead(file);
            continue;
        }
        file->requestEvent.Reset();
        switch (file->command) {
        case kCommandOpen:
            file->descriptor = PlatformOpenForReading(file->path);
            if (file->descriptor < 0) {
                // The thread exits after signalling. OpenThreaded sees `threadFailed` and joins
                // it.
                file->threadFailed = 1;
                file->doneEvent.Set();
                return;
            }
            file->cacheFilePosition = 0;
            file->cacheFill = 0;
            break;
        case kCommandCloseFile:
            PlatformCloseDescriptor(file->descriptor);
            file->descriptor = -1;
            break;
        case kCommandRead:
            ExecuteRead(file);
            break;
        case kCommandSeek:
            // Restarting the cache at the seek target lets the next read at that position be
            // served from read-ahead.
            file->cacheFilePosition = file->seekTarget;
            file->cacheFill = 0;
            break;
        case kCommandEnd:
            if (file->descriptor >= 0) PlatformCloseDescriptor(file->descriptor);
            file->descriptor = -1;
            file->doneEvent.Set();
            return;
        }
        file->doneEvent.Set();
    }
}

// The file's size, or -1 when it cannot be opened or is too large for the int interface.
long long SizeOfFile(const std::string& path, int* descriptorOut)
{
    const int descriptor = PlatformOpenForReading(path);
    if (descriptor < 0) return -1;
    const long long size = PlatformDescriptorSize(descriptor);
    // A null `descriptorOut` only asks for the size, so the descriptor is always closed. Sizes
    // above INT_MAX become -1, and a negative size is returned as is.
    if (size < 0 || size > INT_MAX || descriptorOut == nullptr) {
        PlatformCloseDescriptor(descriptor);
        return size > INT_MAX ? -1 : size;
    }
    *descriptorOut = descriptor;
    return size;
}

int OpenThreaded(DiskFile* file)
{
    // The size comes from a separate open and close. The access thread then opens its own
    // descriptor.
    file->size = SizeOfFile(file->path, nullptr);
    if (file->size < 0) return -1;
    if (file->useCache) {
        file->cache = AllocateTrackedBlock(kDiskFileCacheSize);
        if (!file->cache) return LogWrite("ファイル読み込みキャッシュ用メモリの確保に失敗しました\n");
    }
    try {
        file->thread = std::thread(AccessThread, file);
    } catch (const std::system_error&) {
        return LogWrite("ファイルアクセス専用スレッドの作成に失敗しました\n");
    }
    PostCommand(file, kCommandOpen);
    file->doneEvent.Wait();
    if (file->threadFailed) {
        LogWrite("ファイルのオープンに失敗しました\n");
        file->thread.join();
        return -1;
    }
    return 0;
}

} // namespace

DiskFile* DiskFileOpen(const char* path, int useCache, int /*reserved*/, int asyncRead)
{
    if (path == nullptr) return nullptr;
    DiskFile* file = TrackedNew<DiskFile>();
    if (file == nullptr) return nullptr;
    file->path = path;
    file->useCache = useCache != 0;
    file->asyncRead = asyncRead != 0;
    file->threaded = file->useCache || file->asyncRead;
    // Non-threaded files keep the descriptor from the size check and read it directly.
    const int result = file->threaded ? OpenThreaded(file) : (file->size = SizeOfFile(file->path, &file->descriptor)) < 0 ? -1 : 0;
    if (result != 0) {
        TrackedDelete(file);
        return nullptr;
    }
    return file;
}

int DiskFileClose(DiskFile* file)
{
    if (file == nullptr) return -1;
    int result = 0;
    if (file->threaded) {
        // Threaded files close their descriptor in the thread's end command and return 0. Others
        // return the platform close result.
        PostCommand(file, kCommandEnd);
        file->doneEvent.Wait();
        file->thread.join();
    } else {
        result = PlatformCloseDescriptor(file->descriptor);
    }
    TrackedDelete(file);
    return result;
}

// The caller-side position. An asynchronous read advances it when the read is submitted, not when
// it finishes.
long long DiskFileTell(DiskFile* file) { return file->position; }

long long DiskFileSize(const DiskFile* file) { return file->size; }

int DiskFileSeek(DiskFile* file, long long offset, int origin)
{
    long long target;
    // Only negative targets are refused. A position beyond the size is accepted and later reads
    // return 0.
    if (!SeekTarget(file->position, file->size, offset, origin, target) || target < 0) return -1;
    if (file->threaded) {
        // Waits before writing `seekTarget`, because a seek still running on the thread may be
        // reading it. PostCommand's own wait comes too late for that.
        file->doneEvent.Wait();
        file->seekTarget = target;
        PostCommand(file, kCommandSeek);
    }
    file->position = target;
    file->atEnd = 0;
    return 0;
}

size_t DiskFileRead(void* buffer, size_t elementSize, size_t count, DiskFile* file)
{
    if (elementSize == 0 || count == 0 || file->position >= file->size) {
        file->atEnd = 1;
        return 0;
    }
    // Only whole elements are read. Example: size 10, position 3, element size 4, count 5: 7 / 4 =
    // 1 element of 4 bytes.
    const unsigned long long wholeLeft = (unsigned long long)(file->size - file->position) / elementSize;
    if (wholeLeft == 0) {
        file->atEnd = 1;
        return 0;
    }
    const size_t elements = wholeLeft < count ? size_t(wholeLeft) : count;
    const long long bytes = (long long)(elements * elementSize);
    long long got;
    if (file->threaded) {
        // Waits before changing the read fields for the same reason as the seek: a running read
        // still uses them.
        file->doneEvent.Wait();
        file->readDestination = static_cast<unsigned char*>(buffer);
        file->readPosition = file->position;
        file->readBytes = bytes;
        PostCommand(file, kCommandRead);
        // Returns at once, assuming a full read. The buffer must stay valid until DiskFileWait,
        // which gives the actual byte count.
        if (file->asyncRead) {
            file->position += bytes;
            return elements;
        }
        file->doneEvent.Wait();
        got = file->readDone;
    } else {
        got = PlatformReadAt(file->descriptor, buffer, size_t(bytes), file->position);
        file->readDone = got;
    }
    // A failed or empty read returns 0 without setting `atEnd`.
    if (got <= 0) return 0;
    const size_t whole = size_t(got) / elementSize;
    // A short read advances the position by whole elements only. A trailing partial element is
    // read again by the next call.
    file->position += (long long)(whole * elementSize);
    return whole;
}

// Returns -1 after a read found nothing left, until a seek clears the flag.
int DiskFileAtEnd(DiskFile* file) { return file->atEnd ? -1 : 0; }

// Non-threaded files always report idle.
int DiskFileIsIdle(DiskFile* file) { return !file->threaded || file->doneEvent.IsSet() ? 1 : 0; }

long long DiskFileWait(DiskFile* file)
{
    while (!DiskFileIsIdle(file)) std::this_thread::yield();
    // Returns the byte count of the last read: the thread's for threaded files, the direct read's
    // otherwise.
    return file->readDone;
}
