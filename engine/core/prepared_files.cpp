// The prepared files: a list in request order, and a few worker threads that read and
// decode the oldest waiting file first, the order in which a program loads them. The
// workers live from the first request after start-up began to shut-down.
#include "core/prepared_files.h"

#include "core/files.h"
#include "core/log.h"
#include "platform/platform_system.h"
#include "platform/platform_thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// A worker per two logical processors: start-up keeps the main thread busy too.
constexpr int kMaxWorkers = 4;

enum class EntryState { Asked, Waiting, Working, Done };

struct Entry {
    PreparedKind kind;
    std::string path;
    std::unique_ptr<PreparedFile> work;   // null once it proved unreadable or not usable
    EntryState state = EntryState::Asked; // Waiting once the file layer runs
};

struct Preparation {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Entry>> entries; // asked for and not yet taken
    std::vector<PlatformThread> workers;
    bool filesReadable = false; // start-up has started the file layer
    bool stopping = false;
};

Preparation preparation;

// Reads and decodes with the log quiet; the work is kept when nothing was said.
void PrepareEntry(Entry& entry)
{
    bool usable = false;
    {
        const QuietLog quiet;
        usable = entry.work->Read(entry.path);
        if (usable) entry.work->Decode();
        usable = usable && !quiet.Spoke();
    }
    std::lock_guard guard(preparation.lock);
    if (!usable) entry.work.reset();
    entry.state = EntryState::Done;
    preparation.changed.notify_all();
}

std::shared_ptr<Entry> NextWaiting()
{
    for (const std::shared_ptr<Entry>& entry : preparation.entries)
        if (entry->state == EntryState::Waiting) return entry;
    return nullptr;
}

void RunWorker()
{
    std::unique_lock guard(preparation.lock);
    for (;;) {
        preparation.changed.wait(guard, [] { return preparation.stopping || NextWaiting() != nullptr; });
        if (preparation.stopping) return;
        const std::shared_ptr<Entry> entry = NextWaiting();
        entry->state = EntryState::Working;
        guard.unlock();
        PrepareEntry(*entry);
        guard.lock();
    }
}

// Under the lock: the waiting entries get their workers.
void WakeWorkers()
{
    if (preparation.workers.empty()) {
        const int count = std::clamp(PlatformLogicalProcessorCount() / 2, 1, kMaxWorkers);
        for (int i = 0; i < count; ++i) preparation.workers.emplace_back("korvex-prepare", RunWorker);
    }
    preparation.changed.notify_all();
}

} // namespace

bool ReadWholeFile(const std::string& path, TrackedBlock& bytes, long long& size)
{
    const int file = FileOpen(path.c_str());
    if (file == 0) return false;
    size = FileSize(file);
    bytes = AllocateTrackedBlock(size);
    const bool read = bytes && FileRead(bytes.get(), 1, size_t(size), file) == size_t(size);
    FileClose(file);
    return read;
}

void RequestPreparedFile(PreparedKind kind, const char* path, std::unique_ptr<PreparedFile> work)
{
    if (path == nullptr || work == nullptr) return;
    std::lock_guard guard(preparation.lock);
    preparation.entries.push_back(std::make_shared<Entry>(Entry{kind, path, std::move(work)}));
    if (!preparation.filesReadable) return;
    preparation.entries.back()->state = EntryState::Waiting;
    WakeWorkers();
}

void StartPreparedFiles()
{
    std::lock_guard guard(preparation.lock);
    preparation.filesReadable = true;
    preparation.stopping = false;
    for (const std::shared_ptr<Entry>& entry : preparation.entries)
        if (entry->state == EntryState::Asked) entry->state = EntryState::Waiting;
    if (!preparation.entries.empty()) WakeWorkers();
}

std::unique_ptr<PreparedFile> TakePreparedFile(PreparedKind kind, const std::string& path)
{
    std::unique_lock guard(preparation.lock);
    const auto found = std::find_if(preparation.entries.begin(), preparation.entries.end(),
                                    [&](const std::shared_ptr<Entry>& entry) {
                                        return entry->kind == kind && entry->path == path &&
                                               entry->state != EntryState::Asked;
                                    });
    if (found == preparation.entries.end()) return nullptr;
    const std::shared_ptr<Entry> entry = *found;
    preparation.entries.erase(found);
    if (entry->state == EntryState::Waiting) {
        entry->state = EntryState::Working;
        guard.unlock();
        PrepareEntry(*entry);
        guard.lock();
    }
    preparation.changed.wait(guard, [&] { return entry->state == EntryState::Done; });
    return std::move(entry->work);
}

void DiscardPreparedFiles()
{
    {
        std::lock_guard guard(preparation.lock);
        preparation.stopping = true;
        preparation.filesReadable = false;
        preparation.changed.notify_all();
    }
    for (PlatformThread& worker : preparation.workers) worker.Join();
    std::lock_guard guard(preparation.lock);
    preparation.workers.clear();
    preparation.entries.clear();
}
