// A game's own data read as bytes, by the same path rules as its pictures and sounds.
// assets/notes.txt is read from disk in one call (LoadDataFile); packed/notes.txt, the
// file of the same name in the folder the build packed into packed.KVA, is read from
// the archive piece by piece (OpenDataFile, ReadDataFile, ...), without the folder
// being there. A file that cannot be opened says why in GetLastErrorText. Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The whole file through a handle, 16 bytes at a time, as a game reads a large file
// in pieces; empty when it cannot be opened.
std::string ReadInPieces(const char* path, long long* size)
{
    const int file = OpenDataFile(path);
    if (file == -1) return {};
    *size = GetDataFileSize(file);
    std::string text;
    char piece[16];
    long long got = 0;
    while ((got = ReadDataFile(file, piece, sizeof piece)) > 0) text.append(piece, size_t(got));
    CloseDataFile(file);
    return text;
}

// Draws each line of the text below the previous one.
void DrawLines(int x, int y, const std::vector<std::string>& lines, uint32_t colour)
{
    for (const std::string& line : lines) {
        DrawTextWithDefaultFont(x, y, line.c_str(), colour, 0);
        y += 22;
    }
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: reading data files");
    SetArchiveKeyString("korvex-examples"); // the --key the build gave kvapack
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    std::string onDisk;
    if (LoadDataFile("assets/notes.txt", &onDisk) != 0) onDisk = GetLastErrorText();
    long long packedSize = 0;
    std::string packed = ReadInPieces("packed/notes.txt", &packedSize);
    if (packed.empty()) packed = GetLastErrorText();
    const std::string missing = OpenDataFile("packed/missing.txt") == -1 ? GetLastErrorText() : "";
    // "OpenDataFile: cannot open PATH: REASON", shown as two lines.
    const size_t reasonAt = missing.find(": ", missing.find(": ") + 2);
    const std::vector<std::string> reasonLines =
        reasonAt == std::string::npos ? std::vector<std::string>{missing}
                                      : std::vector<std::string>{missing.substr(0, reasonAt + 1), missing.substr(reasonAt + 2)};

    const uint32_t white = GetColorCode(255, 255, 255), yellow = GetColorCode(255, 230, 120);
    const uint32_t panel = GetColorCode(30, 50, 90);
    char heading[96];
    std::snprintf(heading, sizeof heading, "packed/notes.txt: %lld bytes, read 16 at a time", packedSize);
    do {
        ClearTargetScreen();
        DrawRectangle(10, 20, 630, 140, panel, kFilled);
        DrawTextWithDefaultFont(20, 30, "LoadDataFile(\"assets/notes.txt\")", yellow, 0);
        DrawLines(20, 60, SplitLines(onDisk), white);
        DrawRectangle(10, 170, 630, 290, panel, kFilled);
        DrawTextWithDefaultFont(20, 180, heading, yellow, 0);
        DrawLines(20, 210, SplitLines(packed), white);
        DrawTextWithDefaultFont(20, 320, "OpenDataFile(\"packed/missing.txt\") fails and says why:", yellow, 0);
        DrawLines(20, 345, reasonLines, white);
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
