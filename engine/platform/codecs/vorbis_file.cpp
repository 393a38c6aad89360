// Ogg Vorbis decoded by vorbisfile through the caller's read, seek and tell.
#include "platform/platform_audio_codecs.h"

#include <vorbis/vorbisfile.h>

#include <new>

// Heap-allocated and passed to vorbisfile as the callbacks' user pointer, so its address stays
// fixed while the file is open.
struct PlatformVorbisFile {
    PlatformReader reader{};
    OggVorbis_File file{};
    // The first link's layout, against which PlatformVorbisRead checks each later link.
    int channels = 0;
    long rate = 0;
};

namespace {

size_t ReadCallback(void* buffer, size_t size, size_t count, void* user)
{
    const PlatformReader& reader = static_cast<PlatformVorbisFile*>(user)->reader;
    return reader.read(buffer, size, count, reader.user);
}

int SeekCallback(void* user, ogg_int64_t offset, int origin)
{
    const PlatformReader& reader = static_cast<PlatformVorbisFile*>(user)->reader;
    return reader.seek(reader.user, offset, origin);
}

long TellCallback(void* user)
{
    const PlatformReader& reader = static_cast<PlatformVorbisFile*>(user)->reader;
    return long(reader.tell(reader.user));
}

// No close callback: vorbisfile never closes the reader, which stays the caller's to close.
const ov_callbacks kCallbacks{ReadCallback, SeekCallback, nullptr, TellCallback};

} // namespace

PlatformVorbisFile* PlatformVorbisOpen(const PlatformReader& reader, VorbisInfo* info)
{
    PlatformVorbisFile* vorbis = new (std::nothrow) PlatformVorbisFile();
    if (vorbis == nullptr) return nullptr;
    vorbis->reader = reader;
    // On failure the file is not open, so a plain delete is used instead of ov_clear.
    if (ov_open_callbacks(vorbis, &vorbis->file, nullptr, 0, kCallbacks) != 0) {
        delete vorbis;
        return nullptr;
    }
    const vorbis_info* first = ov_info(&vorbis->file, -1);
    if (first == nullptr) {
        PlatformVorbisClose(vorbis);
        return nullptr;
    }
    vorbis->channels = first->channels;
    vorbis->rate = first->rate;
    const ogg_int64_t total = ov_pcm_total(&vorbis->file, -1);
    *info = {first->channels, int(first->rate), total >= 0 ? total : -1};
    return vorbis;
}

int PlatformVorbisRead(PlatformVorbisFile* vorbis, void* output, int capacity)
{
    int link = 0;
    // Little-endian, 16-bit, signed samples; the result is a byte count, 0 at the end, negative on
    // error.
    const long result = ov_read(&vorbis->file, static_cast<char*>(output), capacity, 0, 2, 1, &link);
    if (result == OV_HOLE) return kVorbisHole;
    if (result <= 0) return int(result);
    // A chained stream whose next part changes the layout ends here.
    const vorbis_info* current = ov_info(&vorbis->file, link);
    // The bytes just decoded from a link with another layout are not returned, and 0 reads as the
    // end.
    if (current == nullptr || current->channels != vorbis->channels || current->rate != vorbis->rate) return 0;
    return int(result);
}

// By PCM frame; true on success.
bool PlatformVorbisSeek(PlatformVorbisFile* vorbis, long long frame) { return ov_pcm_seek(&vorbis->file, frame) == 0; }

void PlatformVorbisClose(PlatformVorbisFile* vorbis)
{
    if (vorbis == nullptr) return;
    ov_clear(&vorbis->file);
    delete vorbis;
}
