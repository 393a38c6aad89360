// A game's data files read through the archive that stands in for their folder: the
// input's first 32 bytes are a program of reads and seeks, the rest is Data.KVA. Every
// piece read must be the bytes the whole-file read gives at that position.
#include "core/files.h"
#include "core/run_state.h"

#include <korvex/files.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kProgramBytes = 32;

// A scratch folder of this process's, taken as the start directory so that archives are
// looked for in it; the working directory stays, as libFuzzer writes its corpus there.
const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("fuzz_data_files_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(made);
        SetStartDirectory(made.string());
        return made.string();
    }();
    return folder;
}

// Runs the program over an open file whose whole bytes are `whole`.
void RunProgram(const uint8_t* program, int handle, const std::string& whole)
{
    const long long size = static_cast<long long>(whole.size());
    if (GetDataFileSize(handle) != size) std::abort();
    long long position = 0;
    std::vector<char> buffer(4096);
    for (size_t i = 0; i + 1 < kProgramBytes; i += 2) {
        const int operand = program[i + 1];
        if (program[i] % 2 == 0) {
            const size_t wanted = size_t(operand) * 16;
            const long long read = ReadDataFile(handle, buffer.data(), wanted);
            const long long expected = std::min<long long>(static_cast<long long>(wanted), size - position);
            if (read != expected || std::memcmp(buffer.data(), whole.data() + position, size_t(read)) != 0) std::abort();
            position += read;
        } else {
            const int origin = (program[i] / 2) % 3;
            const long long offset = (operand - 128) * 13;
            const long long base = origin == kSeekFromStart ? 0 : origin == kSeekFromCurrent ? position : size;
            const bool inside = base + offset >= 0 && base + offset <= size;
            if ((SeekDataFile(handle, offset, origin) == 0) != inside) std::abort();
            if (inside) position = base + offset;
        }
        if (TellDataFile(handle) != position || IsDataFileAtEnd(handle) != (position == size ? 1 : 0)) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kProgramBytes) return 0;
    const std::string& folder = ScratchFolder();
    if (std::FILE* file = std::fopen((folder + "/Data.KVA").c_str(), "wb")) {
        std::fwrite(data + kProgramBytes, 1, size - kProgramBytes, file);
        std::fclose(file);
    }
    for (const char* member : {"/Data/a.bin", "/Data/sub/b.bin", "\\data\\SUB\\B.BIN"}) {
        const std::string path = folder + member;
        std::string whole;
        const bool loaded = LoadDataFile(path.c_str(), &whole) == 0;
        const int handle = OpenDataFile(path.c_str());
        if (loaded != (handle > 0)) std::abort();
        if (handle <= 0) continue;
        RunProgram(data, handle, whole);
        if (CloseDataFile(handle) != 0 || CloseDataFile(handle) != -1) std::abort();
    }
    // The next input is another archive: none stays open between inputs.
    ArchiveLayerStart();
    return 0;
}
