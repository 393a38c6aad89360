// The score file, read and written through the engine's path translation so that
// "Data\score.txt" names Data/score.txt.
#include "score_file.h"

#include <korvex/core.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFirstRunBestScore = 4000;
constexpr size_t kLongestUsefulScoreText = 4096;

// As "%d" reads: white space skipped, an optional sign and digits; what follows is
// ignored. Out-of-range numbers saturate instead of wrapping.
bool ParseScore(const std::string& text, int* score)
{
    const char* start = text.c_str();
    while (*start != '\0' && std::isspace(static_cast<unsigned char>(*start))) ++start;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start) return false;
    if (value > INT_MAX) *score = INT_MAX;
    else if (value < INT_MIN) *score = INT_MIN;
    else *score = int(value);
    return true;
}

} // namespace

int ReadBestScore(const char* path)
{
    const std::string diskPath = EngineTranslatePath(path);
    std::FILE* file = std::fopen(diskPath.c_str(), "r");
    if (file == nullptr) {
        // Only a missing file is created: one that exists but cannot be read is kept.
        if (errno == ENOENT) EngineCreateEmptyFile(diskPath.c_str());
        return kFirstRunBestScore;
    }
    std::string text(kLongestUsefulScoreText, '\0');
    const size_t length = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(length);
    int score = 0;
    ParseScore(text, &score);
    return score;
}

void WriteBestScore(const char* path, int bestScore)
{
    const std::string digits = std::to_string(bestScore);
    EngineWriteFileAtomically(EngineTranslatePath(path).c_str(), digits.data(), digits.size());
}
