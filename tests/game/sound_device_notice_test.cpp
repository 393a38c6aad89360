// The game without an audio device plays on and tells the player once, on standard
// error, with the reason: no audio system at all, and a device that will not open
// (SDL's disk driver writing into a folder that does not exist).
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NoDeviceCase {
    const char* name;
    const char* environment;
    const char* line;
};

const NoDeviceCase kNoDeviceCases[] = {
    {"NoAudioSystem", "SDL_AUDIODRIVER=no-such-driver",
     "vellantor: no audio device: Audio target 'no-such-driver' not available; playing on silently"},
    {"DeviceWillNotOpen", "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent-folder/out.raw",
     "vellantor: no audio device: Couldn't open /nonexistent-folder/out.raw; playing on silently"},
};

class SoundDeviceNotice : public testing::TestWithParam<NoDeviceCase> {};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_P(SoundDeviceNotice, TheGamePlaysOnAndSaysSoOnce)
{
    TemporaryFolder folder;
    WorkingDirectory workingDirectory(folder.path());
    std::filesystem::create_directory(folder.path() / "Data");
    const std::string command = std::string(GetParam().environment) + " " + VELLANTOR_EXECUTABLE +
                                " --windowed --fast --frames 120 2>errors.txt >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<std::string> lines = Lines(ReadWholeFile(folder.file("errors.txt")));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), GetParam().line), 1) << ReadWholeFile(folder.file("errors.txt"));
    EXPECT_EQ(ReadWholeFile(folder.file("Data/score.txt")), "4000");
}

INSTANTIATE_TEST_SUITE_P(Faults, SoundDeviceNotice, testing::ValuesIn(kNoDeviceCases),
                         [](const testing::TestParamInfo<NoDeviceCase>& info) { return info.param.name; });

} // namespace
