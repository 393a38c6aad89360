// The score file: any bytes on disk read as a number (or the first-run score), and the
// number written back reads as the same number.
#include "score_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string ScoreFilePath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korvex-fuzz-score-" + std::to_string(getpid()) + ".txt")).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ScoreFilePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const int score = ReadBestScore(path.c_str());
    WriteBestScore(path.c_str(), score);
    if (ReadBestScore(path.c_str()) != score) std::abort();
    std::remove(path.c_str());
    return 0;
}
