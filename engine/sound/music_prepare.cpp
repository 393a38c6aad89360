// Music files read ahead: PrepareMusicFile has a worker read the file through the file
// layer, and the first load of the same path takes the bytes and keeps them, so that
// every later start of the piece copies them instead of opening the file again (a
// piece is played again and again; a file open costs more than the rest of its start).
#include "sound/music.h"

#include <korvex/sound.h>
#include "core/last_error.h"
#include "core/prepared_files.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>

namespace {

class PreparedMusic : public PreparedFile {
public:
    bool Read(const std::string& path) override { return ReadWholeFile(path, image, size) && size <= INT_MAX; }
    void Decode() override {}

    TrackedBlock image;
    long long size = 0;
};

struct KeptMusic {
    TrackedBlock image;
    int size = 0;
};

std::map<std::string, KeptMusic> keptMusic;

} // namespace

int PrepareMusicFile(const char* path)
{
    if (path == nullptr) return SetLastErrorText("PrepareMusicFile: no path given");
    RequestPreparedFile(PreparedKind::Music, path, std::make_unique<PreparedMusic>());
    return 0;
}

TrackedBlock PreparedMusicImage(const char* path, int& size)
{
    if (path == nullptr) return TrackedBlock();
    auto kept = keptMusic.find(path);
    if (kept == keptMusic.end()) {
        std::unique_ptr<PreparedFile> taken = TakePreparedFile(PreparedKind::Music, path);
        auto* prepared = static_cast<PreparedMusic*>(taken.get());
        if (prepared == nullptr || !prepared->image) return TrackedBlock();
        kept = keptMusic.emplace(path, KeptMusic{std::move(prepared->image), int(prepared->size)}).first;
    }
    TrackedBlock copy = AllocateTrackedBlock(kept->second.size);
    if (!copy) return TrackedBlock();
    std::memcpy(copy.get(), kept->second.image.get(), size_t(kept->second.size));
    size = kept->second.size;
    return copy;
}

void ForgetPreparedMusic() { keptMusic.clear(); }
