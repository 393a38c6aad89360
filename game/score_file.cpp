// The score file, read and written through the engine's path translation so that
// "Data\score.txt" names Data/score.txt.
#include "score_file.h"

#include "screens/notice_overlay.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kFirstRunBestScore = 4000;
constexpr size_t kLongestUsefulScoreText = 4096;

ScoreFileOpener openScoreFile = std::fopen;
bool unreadableReported = false;

// A score file that exists but cannot be read still holds the player's best score:
// it is never replaced. Said once a run, on standard error.
void ReportUnreadable(const std::string& diskPath, int error)
{
    if (unreadableReported) return;
    unreadableReported = true;
    std::fprintf(stderr, "%s cannot be read (%s): the best score is not loaded and will not be saved.\n",
                 diskPath.c_str(), std::strerror(error));
    ShowNotice(NoticeKind::ScoreNotSaved, diskPath + ": " + std::strerror(error));
}

// The file's text, or false when it exists but cannot be read (`*missing` tells the two
// failures apart).
bool ReadScoreText(const std::string& diskPath, std::string* text, bool* missing)
{
    errno = 0;
    std::FILE* file = openScoreFile(diskPath.c_str(), "r");
    *missing = file == nullptr && errno == ENOENT;
    if (file == nullptr) {
        if (!*missing) ReportUnreadable(diskPath, errno);
        return false;
    }
    text->assign(kLongestUsefulScoreText, '\0');
    const size_t length = std::fread(text->data(), 1, text->size(), file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    text->resize(length);
    if (failed) ReportUnreadable(diskPath, error);
    return !failed;
}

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

// The folder part of `path` ("" for a bare name), after either separator; kept as the
// program's UTF-8 text on every system.
std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

int ReadBestScore(const char* path, bool createWhenMissing)
{
    const std::string diskPath = EngineTranslatePath(path);
    std::string text;
    bool missing = false;
    if (!ReadScoreText(diskPath, &text, &missing)) {
        if (missing && createWhenMissing) EngineCreateEmptyFile(diskPath.c_str());
        return kFirstRunBestScore;
    }
    int score = 0;
    ParseScore(text, &score);
    return score;
}

void WriteBestScore(const char* path, int bestScore)
{
    const std::string diskPath = EngineTranslatePath(path);
    std::string text;
    bool missing = false;
    if (!ReadScoreText(diskPath, &text, &missing) && !missing) return;
    const std::string digits = std::to_string(bestScore);
    if (EngineWriteFileAtomically(diskPath.c_str(), digits.data(), digits.size()) != 0)
        std::fprintf(stderr, "vellantor: the best score %d was not saved: %s\n", bestScore, GetLastErrorText());
}

bool ScoreFileWritable(const char* path)
{
    std::string folder = ParentFolder(EngineTranslatePath(path));
    while (!folder.empty() && EnginePathKind(folder.c_str()) == 0) {
        const std::string parent = ParentFolder(folder);
        if (parent == folder) break;
        folder = parent;
    }
    return EngineIsFolderWritable(folder.empty() ? "." : folder.c_str()) == 1;
}

void SetScoreFileOpener(ScoreFileOpener opener) { openScoreFile = opener != nullptr ? opener : std::fopen; }
