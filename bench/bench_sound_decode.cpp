// Decoding the game's MP3 and a one-minute Ogg Vorbis file whole through the formats
// library's public call beside plain libmpg123 and vorbisfile on the same bytes. The
// goal is at most 1.10 times the library's time.
#include <korvex/formats/sound_decode.h>

#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Sizes the plain decoders' buffers and is the output rate requested from mpg123.
constexpr int kSampleRate = 44100;

// Reads the whole file into a string. A file that cannot be opened yields an empty string, and
// decoding it then reports an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Read once on first use, outside every timed loop.
const std::string& GameMp3()
{
    static const std::string bytes = ReadFile(std::string(KORVEX_SOURCE_DIR) + "/Data/015_bio-sunshine.MP3");
    return bytes;
}

const std::string& MinuteOgg()
{
    static const std::string bytes = ReadFile(std::string(KORVEX_SOURCE_DIR) + "/tests/fixtures/sound/sixty_seconds.ogg");
    return bytes;
}

// The whole file into one PCM block.
void EngineDecode(benchmark::State& state, const std::string& file)
{
    // Each iteration allocates and releases one PcmSound, so both count in the engine's time.
    for (auto _ : state) {
        PcmSound sound{};
        if (DecodeSoundMemory(file.data(), file.size(), &sound) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(sound.pcm);
        ReleasePcmSound(&sound);
    }
}

void BM_EngineMp3(benchmark::State& state) { EngineDecode(state, GameMp3()); }

void BM_PlainMpg123(benchmark::State& state)
{
    const std::string& file = GameMp3();
    // The library is initialised once, before any handle is made.
    mpg123_init();
    // Room for 200 seconds of 16-bit stereo: 44100 * 4 * 200 = 35,280,000 bytes.
    std::vector<unsigned char> pcm(size_t(kSampleRate) * 4 * 200);
    for (auto _ : state) {
        mpg123_handle* handle = mpg123_new(nullptr, nullptr);
        mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
        // Clears every output format, then allows only 44100 Hz 16-bit signed stereo.
        mpg123_format_none(handle);
        mpg123_format(handle, kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // In feed mode the first call hands over the whole file. The loop then decodes with no new
        // input into the space left, until mpg123 returns anything other than OK or NEW_FORMAT.
        mpg123_open_feed(handle);
        size_t done = 0;
        size_t total = 0;
        int result = mpg123_decode(handle, reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                   pcm.data(), pcm.size(), &done);
        for (total = done; result == MPG123_OK || result == MPG123_NEW_FORMAT; total += done)
            result = mpg123_decode(handle, nullptr, 0, pcm.data() + total, pcm.size() - total, &done);
        benchmark::DoNotOptimize(total);
        mpg123_delete(handle);
    }
}

void BM_EngineOgg(benchmark::State& state) { EngineDecode(state, MinuteOgg()); }

// Cursor over the Ogg bytes, shared by the three vorbisfile callbacks.
struct MemoryFile {
    const std::string* bytes;
    size_t position;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    // Clamps the read to the bytes left, so a read at the end returns 0, which vorbisfile takes as
    // end of file. The return counts whole items of size bytes.
    const size_t bytes = std::min(size * count, file.bytes->size() - file.position);
    std::memcpy(buffer, file.bytes->data() + file.position, bytes);
    file.position += bytes;
    return bytes / size;
}

int SeekMemory(void* user, ogg_int64_t offset, int origin)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    // The base is the start, the cursor or the end, chosen by origin, and the offset is added to
    // it.
    const long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? (long long)file.position : (long long)file.bytes->size();
    file.position = size_t(base + offset);
    return 0;
}

long TellMemory(void* user) { return long(static_cast<MemoryFile*>(user)->position); }

void BM_PlainVorbisfile(benchmark::State& state)
{
    // Room for 61 seconds of 16-bit stereo, enough for the one-minute file.
    std::vector<char> pcm(size_t(kSampleRate) * 4 * 61);
    for (auto _ : state) {
        MemoryFile memory{&MinuteOgg(), 0};
        OggVorbis_File file;
        // The callbacks are read, seek, close and tell. The close slot is null because the string
        // is not owned here.
        ov_open_callbacks(&memory, &file, nullptr, 0, {ReadMemory, SeekMemory, nullptr, TellMemory});
        size_t total = 0;
        int link = 0;
        // Each call reads at most 4096 bytes of little-endian (0), 16-bit (2), signed (1) samples.
        // The loop ends when ov_read returns 0 at end of file or a negative error.
        for (long got; (got = ov_read(&file, pcm.data() + total, 4096, 0, 2, 1, &link)) > 0;) total += size_t(got);
        benchmark::DoNotOptimize(total);
        ov_clear(&file);
    }
}

} // namespace

// Each plain library run is registered before the engine's decoding of the same bytes.
BENCHMARK(BM_PlainMpg123)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineMp3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVorbisfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOgg)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
