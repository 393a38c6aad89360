// Replay files on disk: named after when the game was played, its score and stage,
// read back by their header lines alone.
#include "replay/replay_store.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr size_t kLongestHeaderLine = 200;
constexpr int kHeaderLines = 4;

// "replay-20261215-013312-score24780-stage6.txt" in `folder`: sorts by date, tells the
// rest at a glance; "-2", "-3", ... after a name already taken, so no replay is lost.
std::string NewReplayPath(const std::string& folder, const ReplayHeader& header)
{
    std::string date;
    for (char c : header.played)
        if (c >= '0' && c <= '9') date += c;
    if (date.size() > 8) date.insert(date.begin() + 8, '-');
    const std::string stem = folder + "/replay-" + date + "-score" + std::to_string(header.score) + "-stage" +
                             std::to_string(header.stage);
    std::string path = stem + ".txt";
    for (int copy = 2; EnginePathKind(path.c_str()) != 0; ++copy) path = stem + "-" + std::to_string(copy) + ".txt";
    return path;
}

// The first lines of a file, enough for its header.
std::string ReadHeaderText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text, line;
    for (int i = 0; i < kHeaderLines && std::getline(in, line); ++i)
        if (line.size() <= kLongestHeaderLine) text += line + "\n";
    return text;
}

// Newest first; within one second the file written last first, then by name, so the
// order is the same on every listing.
bool Newer(const ReplayEntry& a, const ReplayEntry& b)
{
    if (a.header.played != b.header.played) return a.header.played > b.header.played;
    std::error_code error;
    const auto writtenA = fs::last_write_time(a.path, error), writtenB = fs::last_write_time(b.path, error);
    if (writtenA != writtenB) return writtenA > writtenB;
    return a.path > b.path;
}

void MarkBest(std::vector<ReplayEntry>* entries)
{
    ReplayEntry* best = nullptr;
    for (ReplayEntry& entry : *entries) // newest first: a later equal score is older
        if (best == nullptr || entry.header.score >= best->header.score) best = &entry;
    if (best != nullptr) best->best = true;
}

// Removes all but the newest and the best.
void RemoveOldReplays(const std::string& folder)
{
    const std::vector<ReplayEntry> entries = ListReplays(folder);
    for (size_t i = kKeptNewestReplays; i < entries.size(); ++i) {
        std::error_code error;
        if (!entries[i].best) fs::remove(entries[i].path, error);
    }
}

} // namespace

std::string FormatReplayHeader(const ReplayHeader& header)
{
    return "# seed " + std::to_string(header.seed) + " frames " + std::to_string(header.frames) + "\n# played " +
           header.played + "\n# score " + std::to_string(header.score) + "\n# stage " + std::to_string(header.stage) +
           "\n";
}

bool ParseReplayHeader(const std::string& text, ReplayHeader* header)
{
    std::istringstream lines(text);
    std::string seedLine, playedLine, scoreLine, stageLine;
    std::getline(lines, seedLine);
    std::getline(lines, playedLine);
    std::getline(lines, scoreLine);
    std::getline(lines, stageLine);
    ReplayHeader read;
    char extra = 0;
    if (std::sscanf(seedLine.c_str(), "# seed %u frames %lld %c", &read.seed, &read.frames, &extra) != 2 ||
        read.frames < 1 || playedLine.compare(0, 9, "# played ") != 0 ||
        std::sscanf(scoreLine.c_str(), "# score %d %c", &read.score, &extra) != 1 ||
        std::sscanf(stageLine.c_str(), "# stage %d %c", &read.stage, &extra) != 1)
        return false;
    read.played = playedLine.substr(9);
    *header = read;
    return true;
}

bool SaveReplay(const std::string& folder, const ReplayHeader& header, const std::string& body, std::string* error)
{
    if (EngineCreateFolders(folder.c_str()) != 0) {
        *error = GetLastErrorText();
        return false;
    }
    const std::string path = NewReplayPath(folder, header);
    const std::string text = FormatReplayHeader(header) + body;
    if (EngineWriteFileAtomically(path.c_str(), text.data(), text.size()) != 0) {
        *error = GetLastErrorText();
        return false;
    }
    RemoveOldReplays(folder);
    return true;
}

std::vector<ReplayEntry> ListReplays(const std::string& folder)
{
    std::vector<ReplayEntry> entries;
    std::error_code error;
    for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        ReplayEntry entry;
        entry.path = file->path().string();
        std::error_code kindError;
        if (file->path().extension() == ".txt" && file->is_regular_file(kindError) &&
            ParseReplayHeader(ReadHeaderText(file->path()), &entry.header))
            entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), Newer);
    MarkBest(&entries);
    return entries;
}
