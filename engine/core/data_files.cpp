// The data files a game reads (<korvex/files.h>): handles over the file layer, which
// reads through archives by the same path rules as pictures and sounds. Each handle
// keeps the file's size, so that seeks outside the file are refused before they reach
// the layer and reads never run past the end.
#include <korvex/files.h>

#include "core/files.h"
#include "core/handle_table.h"
#include "core/last_error.h"
#include "core/seek_target.h"

#include <algorithm>
#include <exception>
#include <mutex>

namespace {

// Fixed number of data files that can be open at once. Opening one more fails with an error.
constexpr int kDataFileCapacity = 256;

// The size is read once at open. Every bound check uses it rather than asking the file layer
// again.
struct DataFileRecord {
    int checkCode;
    int file; // the file layer's handle
    long long size;
};

// The table is shared by every thread that reads data files.
std::mutex tableLock;

HandleTable<DataFileRecord>& Table()
{
    // A function-local static, so the table is built on first use.
    static HandleTable<DataFileRecord> table(kHandleDataFile, kDataFileCapacity);
    return table;
}

// The open file of a handle, or null with the error text set.
DataFileRecord* Lookup(const char* call, int handle)
{
    // Every caller holds `tableLock` while the returned record is in use.
    DataFileRecord* record = Table().Lookup(handle);
    if (record == nullptr) SetLastErrorText("%s: invalid data file handle %d", call, handle);
    return record;
}

int OpenFailure(const char* call, const char* path)
{
    // Returns SetLastErrorText's result, which callers pass straight back as their failure value.
    return SetLastErrorText("%s: cannot open %s: %s", call, path != nullptr ? path : "(null)",
                            DescribeOpenFailure(path).c_str());
}

// Reads up to `bytes` from the current position; the count, or -1 when the file gives
// none of the bytes it still holds.
long long ReadBounded(const char* call, int handle, const DataFileRecord& record, void* buffer, size_t bytes)
{
    const long long position = FileTell(record.file);
    // Bytes left, clamped to zero. Example: size 100, position 90, 50 bytes asked: left 10, so 10
    // are read.
    const long long left = std::max(0LL, record.size - position);
    const size_t wanted = size_t(std::min<unsigned long long>(bytes, (unsigned long long)left));
    // Reaching the end returns 0, not an error. A null buffer with 0 bytes ends here too.
    if (wanted == 0) return 0;
    const size_t got = FileRead(buffer, 1, wanted, record.file);
    if (got == 0) return SetLastErrorText("%s: data file %d cannot be read at byte %lld", call, handle, position);
    return (long long)got;
}

} // namespace

int OpenDataFile(const char* path)
{
    if (path == nullptr) return SetLastErrorText("OpenDataFile: no path given");
    // The file is opened and sized before the lock is taken, so a slow open does not hold up other
    // threads.
    const int file = FileOpen(path);
    if (file == 0) return OpenFailure("OpenDataFile", path);
    const long long size = FileSize(file);
    const std::lock_guard guard(tableLock);
    // A size that cannot be read skips allocation and shares the `handle == -1` path. The file is
    // closed on both failures.
    const Handle handle = size < 0 ? -1 : Table().Allocate();
    if (handle == -1) {
        FileClose(file);
        if (size < 0) return SetLastErrorText("OpenDataFile: the size of %s cannot be read", path);
        return SetLastErrorText("OpenDataFile: all %d data file handles are in use", kDataFileCapacity);
    }
    DataFileRecord* record = Table().Lookup(handle);
    record->file = file;
    record->size = size;
    return handle;
}

long long ReadDataFile(int handle, void* buffer, size_t bytes)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("ReadDataFile", handle);
    if (record == nullptr) return -1;
    if (buffer == nullptr && bytes > 0) return SetLastErrorText("ReadDataFile: no buffer given for %zu bytes", bytes);
    return ReadBounded("ReadDataFile", handle, *record, buffer, bytes);
}

int SeekDataFile(int handle, long long offset, int origin)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("SeekDataFile", handle);
    if (record == nullptr) return -1;
    if (origin != kSeekFromStart && origin != kSeekFromCurrent && origin != kSeekFromEnd)
        return SetLastErrorText("SeekDataFile: origin %d out of range 0..2", origin);
    long long target = 0;
    // The target must lie within 0 to the stored size. Seeking exactly to the end is allowed, so
    // IsDataFileAtEnd then reports 1.
    if (!SeekTarget(FileTell(record->file), record->size, offset, origin, target) || target < 0 || target > record->size)
        return SetLastErrorText("SeekDataFile: offset %lld from origin %d is outside data file %d of %lld bytes", offset,
                                origin, handle, record->size);
    // Always seeks the file layer to the absolute target, whatever origin the caller gave.
    if (FileSeek(record->file, target, kSeekFromStart) != 0)
        return SetLastErrorText("SeekDataFile: data file %d cannot be moved to byte %lld", handle, target);
    return 0;
}

long long TellDataFile(int handle)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("TellDataFile", handle);
    return record != nullptr ? FileTell(record->file) : -1;
}

long long GetDataFileSize(int handle)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("GetDataFileSize", handle);
    return record != nullptr ? record->size : -1;
}

int IsDataFileAtEnd(int handle)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("IsDataFileAtEnd", handle);
    if (record == nullptr) return -1;
    // Judged by position against the stored size, not by an end flag from the file layer.
    return FileTell(record->file) >= record->size ? 1 : 0;
}

int CloseDataFile(int handle)
{
    const std::lock_guard guard(tableLock);
    const DataFileRecord* record = Lookup("CloseDataFile", handle);
    if (record == nullptr) return -1;
    // The file is closed before its slot is freed, so the handle stays valid until its file is
    // gone.
    FileClose(record->file);
    Table().Free(handle);
    return 0;
}

// Reads a whole file without a handle or the table lock. `bytes` is only replaced on full success,
// so it is unchanged on any failure.
int LoadDataFile(const char* path, std::string* bytes)
{
    if (bytes == nullptr) return SetLastErrorText("LoadDataFile: no string given for %s", path != nullptr ? path : "(null)");
    if (path == nullptr) return SetLastErrorText("LoadDataFile: no path given");
    const int file = FileOpen(path);
    if (file == 0) return OpenFailure("LoadDataFile", path);
    const long long size = FileSize(file);
    std::string contents;
    bool whole = false;
    try {
        // An unreadable size (negative) leaves `contents` empty and `whole` false, which reports
        // the read failure.
        contents.resize(size_t(std::max(0LL, size)));
        whole = size >= 0 && FileRead(contents.data(), 1, contents.size(), file) == contents.size();
    } catch (const std::exception&) { // bad_alloc or length_error
        FileClose(file);
        return SetLastErrorText("LoadDataFile: %s of %lld bytes does not fit in memory", path, size);
    }
    FileClose(file);
    if (!whole) return SetLastErrorText("LoadDataFile: %s cannot be read to its end", path);
    bytes->swap(contents);
    return 0;
}
