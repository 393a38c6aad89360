// Sounds decoded ahead of their load: PrepareSoundFile reads the file on the calling
// thread and a worker decodes it whole; LoadSoundFile of the same path then only makes
// the buffers. A file too long for a static sound, or one that does not decode, is left
// to the load, which streams it or fails as always.
#include "sound/prepared_sound.h"

#include <korvex/sound.h>
#include "core/last_error.h"
#include "platform/platform_midi.h"
#include "sound/music.h"
#include "sound/sound_state.h"

#include <climits>

namespace {

bool synthesizerWanted = false;

} // namespace

bool PreparedSound::Read(const std::string& path) { return ReadWholeFile(path, image, size) && size <= INT_MAX; }

void PreparedSound::Decode()
{
    decoded = DecodeSoundImage(image.get(), int(size), sound) == 0;
}

int PrepareMusicSynthesizer()
{
    synthesizerWanted = true;
    StartPreparedSynthesizer();
    return 0;
}

void StartPreparedSynthesizer()
{
    if (!synthesizerWanted || !Sound().running) return;
    ReportSoundFontFallback();
    PlatformMidiPrepare();
}

int PrepareSoundFile(const char* path)
{
    if (path == nullptr) return SetLastErrorText("PrepareSoundFile: no path given");
    RequestPreparedFile(PreparedKind::Sound, path, std::make_unique<PreparedSound>());
    return 0;
}

std::unique_ptr<PreparedSound> TakePreparedSound(const std::string& path)
{
    std::unique_ptr<PreparedFile> taken = TakePreparedFile(PreparedKind::Sound, path);
    auto* prepared = static_cast<PreparedSound*>(taken.get());
    if (prepared == nullptr || !prepared->decoded) return nullptr;
    taken.release();
    return std::unique_ptr<PreparedSound>(prepared);
}
