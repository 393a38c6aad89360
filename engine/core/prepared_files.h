// Files decoded ahead of their load. A program names the files it will load first
// (PreparePictureFile, PrepareSoundFile, PrepareMusicFile); worker threads read each one
// through the file layer and decode it while start-up waits on the window and the
// device, and the later load of the same path takes the decoded result instead of doing
// it again. The work runs with the log quiet: work that would have logged anything is
// thrown away, and the load then does it again in its own place in the log, so the log
// and every result are the same as without preparing.
#pragma once

#include "core/tracked_object.h"

#include <memory>
#include <string>

enum class PreparedKind { Picture, Sound, Music };

// The work for one file, made with the settings of the moment it is asked for. Read and
// then Decode run once each, on one thread (a worker, or the thread that takes it), and
// touch nothing but the object itself and the file layer.
class PreparedFile {
public:
    virtual ~PreparedFile() = default;
    // Reads `path` through the file layer; false when it cannot be read (the load then
    // fails in its usual way).
    virtual bool Read(const std::string& path) = 0;
    virtual void Decode() = 0;
};

// A reader's helper: the whole file through the file layer; false when it cannot be
// opened or read to its end.
bool ReadWholeFile(const std::string& path, TrackedBlock& bytes, long long& size);

// Asks for `path` to be prepared. Before start-up the request waits for
// StartPreparedFiles; afterwards a worker takes it up at once.
void RequestPreparedFile(PreparedKind kind, const char* path, std::unique_ptr<PreparedFile> work);
// Start-up, once the file layer runs: the workers take up the files asked for before.
void StartPreparedFiles();
// The decoded work for `path`, taken out (waiting for its worker, or reading and
// decoding it here when no worker has begun it); null when none was asked for, the file
// could not be read, or the work would have logged anything.
std::unique_ptr<PreparedFile> TakePreparedFile(PreparedKind kind, const std::string& path);
// Shut-down: stops the workers and frees what was never taken.
void DiscardPreparedFiles();
