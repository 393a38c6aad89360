// The byte source over an engine file handle, and the temporary file.
#include "core/byte_source.h"
#include "core/files.h"

#include "platform/platform_disk.h"

#include <cstdint>

namespace {

// The handle travels in the user pointer itself; nothing is pointed to.
int HandleOf(void* user) { return int(reinterpret_cast<intptr_t>(user)); }

long long SourceTell(void* user) { return FileTell(HandleOf(user)); }
int SourceSeek(void* user, long long offset, int origin) { return FileSeek(HandleOf(user), offset, origin); }
size_t SourceRead(void* buffer, size_t elementSize, size_t count, void* user)
{
    return FileRead(buffer, elementSize, count, HandleOf(user));
}
int SourceAtEnd(void* user) { return FileAtEnd(HandleOf(user)); }
int SourceIsReady(void* user) { return FileIsIdle(HandleOf(user)); }
int SourceClose(void* user) { return FileClose(HandleOf(user)); }

} // namespace

// Each callback goes through the public file calls, so it uses the current function table under
// the file layer's lock, and closing the source closes the handle.
ByteSource FileByteSource(int fileHandle)
{
    return {SourceTell, SourceSeek, SourceRead, SourceAtEnd, SourceIsReady, SourceClose,
            reinterpret_cast<void*>(intptr_t(fileHandle))};
}

int CreateTemporaryFile(std::string& nameOut)
{
    // The result is a platform descriptor, not a handle from the file table.
    return PlatformCreateTemporaryFile("tmp", nameOut);
}
