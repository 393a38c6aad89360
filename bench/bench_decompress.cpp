// Decompress throughput beside zlib's inflate of the same bytes (level 6), and the
// packer's output size beside zlib's. The corpus is the game's Data folder when it
// exists, otherwise 1 MB of mixed data built here (text, 16-bit sound, incompressible
// bytes such as packed images, and tables of numbers).
#include <korvex/formats/compression.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds exactly 1 MiB in four segments, each loop starting where the last stopped: word text up
// to 300000 bytes, 16-bit samples up to 600000, random bytes up to 800000, then 32-bit table
// values up to 1 << 20. The fixed seed gives the same corpus on every run.
Bytes MixedCorpus()
{
    std::mt19937 random(4357);
    Bytes data;
    const char* const words[] = {"enemy", "bullet", "stage", "boss", "score", "the", "fighter", "turret", "wave", "of",
                                 "speed", "angle", "pattern", "timer", "=", "0;", "if", "(", ")", "\n"};
    // Each word is appended whole with a trailing space, so this segment can run a few bytes past
    // 300000.
    while (data.size() < 300000) {
        const std::string word = words[random() % 20];
        data.insert(data.end(), word.begin(), word.end());
        data.push_back(' ');
    }
    for (int i = 0; data.size() < 600000; ++i) {
        // Two sine waves plus noise from -32 to 31, stored low byte first. For example, i = 0
        // gives 0 plus the noise.
        const int sample = int(8000 * std::sin(i * 0.031) + 3000 * std::sin(i * 0.0071)) + int(random() % 64) - 32;
        data.push_back((unsigned char)sample);
        data.push_back((unsigned char)(sample >> 8));
    }
    while (data.size() < 800000) data.push_back((unsigned char)random());
    // The values cycle every 64 entries in steps of 40, with a slow offset of 0 to 6. For example,
    // i = 65 gives 1 * 40 + 1 = 41, written as four little-endian bytes.
    for (uint32_t i = 0; data.size() < 1 << 20; ++i) {
        const uint32_t value = (i % 64) * 40 + (i / 64) % 7;
        for (int b = 0; b < 4; ++b) data.push_back((unsigned char)(value >> (8 * b)));
    }
    // Trims whatever the last loop wrote past 1 MiB.
    data.resize(1 << 20);
    return data;
}

// Joins every regular file under Data in the iterator's order. The error_code overloads keep a
// missing or unreadable folder from throwing. An empty result falls back to the built corpus.
Bytes Corpus()
{
    const std::filesystem::path folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "Data";
    Bytes data;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            data.insert(data.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    return data.empty() ? MixedCorpus() : data;
}

// Members are initialised in declaration order, so plain is filled before packed reads it, and the
// constructor body runs after both.
struct Prepared {
    Bytes plain = Corpus();
    Bytes packed = CompressBlock(plain.data(), plain.size());
    Bytes deflated;
    Prepared()
    {
        // compressBound gives the worst-case size. compress2 writes the real size back into size,
        // and the second resize trims the buffer to it.
        uLongf size = compressBound(uLong(plain.size()));
        deflated.resize(size);
        compress2(deflated.data(), &size, plain.data(), uLong(plain.size()), 6);
        deflated.resize(size);
    }
};

// The function-local static reads and compresses the corpus once, on first call. Every benchmark
// calls this before its timed loop, so setup stays out of the timings.
const Prepared& Data()
{
    static const Prepared prepared;
    return prepared;
}

// Times `decode` (which fills `out` and returns true when it decoded everything)
// and reports the compressed size beside the input size.
template <class Decode>
void MeasureDecoding(benchmark::State& state, size_t compressedBytes, Decode decode)
{
    const Prepared& data = Data();
    // The output is sized to the uncompressed corpus, so a decoder passes only by producing
    // exactly that many bytes.
    Bytes out(data.plain.size());
    for (auto _ : state) {
        if (!decode(out)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Throughput is counted in uncompressed bytes for both decoders, so their rates compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.plain.size()));
    state.counters["compressed_bytes"] = double(compressedBytes);
    state.counters["input_bytes"] = double(data.plain.size());
}

void BM_Decompress(benchmark::State& state)
{
    const Bytes& packed = Data().packed;
    MeasureDecoding(state, packed.size(), [&](Bytes& out) {
        // Passes only when Decompress returns exactly the corpus length.
        return Decompress(packed.data(), packed.size(), out.data(), out.size()) == int(out.size());
    });
}
BENCHMARK(BM_Decompress);

void BM_ZlibInflate(benchmark::State& state)
{
    const Bytes& deflated = Data().deflated;
    MeasureDecoding(state, deflated.size(), [&](Bytes& out) {
        uLongf size = uLongf(out.size());
        // uncompress rewrites size with the bytes it wrote, so both the status and the full length
        // are checked.
        return uncompress(out.data(), &size, deflated.data(), uLong(deflated.size())) == Z_OK && size == out.size();
    });
}
BENCHMARK(BM_ZlibInflate);

void BM_Compress(benchmark::State& state)
{
    const Prepared& data = Data();
    // Each iteration includes building the returned vector.
    for (auto _ : state) benchmark::DoNotOptimize(CompressBlock(data.plain.data(), data.plain.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.plain.size()));
}
BENCHMARK(BM_Compress);

} // namespace

BENCHMARK_MAIN();
