// The game's command line: each option's values, the refusals naming the option and
// what it takes, and --help and --version wherever they come.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This holds ParseCommandLine's result, the options it filled in and the error text it wrote.
struct Parsed {
    bool ok;
    CommandLine line;
    std::string error;
};

Parsed Parse(std::vector<const char*> arguments)
{
    // A program name goes first, as in argv, so the test arguments follow it the way real options
    // do.
    arguments.insert(arguments.begin(), "vellantor");
    Parsed parsed;
    parsed.ok = ParseCommandLine(int(arguments.size()), arguments.data(), &parsed.line, &parsed.error);
    return parsed;
}

TEST(CommandLineTest, ReadsEveryOptionIntoTheRunsOptions)
{
    // This covers every option that takes a value, plus the flags. Seed 2147483647 is the highest
    // accepted. The first --screenshot-at splits only at its first colon, which keeps a:b.png
    // whole. Frame 0 is allowed, and both entries keep the order given.
    const Parsed parsed = Parse({"--fullscreen", "--frames", "130", "--seed", "2147483647", "--screenshot", "last.png",
                                 "--screenshot-at", "5:a:b.png", "--screenshot-at", "0:first.png", "--input", "in.txt",
                                 "--trace", "t.jsonl", "--record-sound", "s.wav", "--save-score", "--fast", "--music-volume", "30",
                                 "--scaling", "whole", "--language", "en", "--effects-volume", "0"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const CommandLine& line = parsed.line;
    EXPECT_EQ(line.game.screen, ScreenChoice::FullScreen);
    EXPECT_EQ(line.game.maxFrames, 130);
    EXPECT_EQ(line.game.seed, 2147483647u);
    EXPECT_EQ(line.game.screenshotPath, "last.png");
    const std::vector<std::pair<long long, std::string>> shots{{5, "a:b.png"}, {0, "first.png"}};
    EXPECT_EQ(line.screenshots, shots);
    EXPECT_EQ(line.inputPath, "in.txt");
    EXPECT_EQ(line.tracePath, "t.jsonl");
    EXPECT_EQ(line.soundPath, "s.wav");
    EXPECT_TRUE(line.game.fast);
    EXPECT_TRUE(line.saveScoreOfReplay);
    // Setting options are kept as name and value pairs under underscore names, in the order they
    // were given.
    const std::vector<std::pair<std::string, std::string>> settings{
        {"music_volume", "30"}, {"scaling", "whole"}, {"language", "en"}, {"effects_volume", "0"}};
    EXPECT_EQ(line.settings, settings);
    EXPECT_FALSE(line.helpWanted);
}

TEST(CommandLineTest, ABadOrIncompleteOptionIsNamedWithWhatItTakes)
{
    // Each message repeats the option and its value exactly as given, including an empty one, then
    // says what was expected. A missing value and an unknown option have their own forms, and an
    // unknown option is refused even after valid ones.
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--frames", "0"}, "--frames 0: expected a number of frames, 1 or more"},
        {{"--frames", "12x"}, "--frames 12x: expected a number of frames, 1 or more"},
        {{"--seed", "2147483648"}, "--seed 2147483648: expected a number from 0 to 2147483647"},
        {{"--seed", "-1"}, "--seed -1: expected a number from 0 to 2147483647"},
        {{"--music-volume", "150"}, "--music-volume 150: expected a volume from 0 to 100"},
        {{"--effects-volume", "-5"}, "--effects-volume -5: expected a volume from 0 to 100"},
        {{"--scaling", "blurry"}, "--scaling blurry: expected smooth, sharp or whole"},
        {{"--language", "fr"}, "--language fr: expected ja or en"},
        {{"--screenshot-at", "5"}, "--screenshot-at 5: expected FRAME:FILE, the frame 0 or more"},
        {{"--screenshot-at", "-1:a.png"}, "--screenshot-at -1:a.png: expected FRAME:FILE, the frame 0 or more"},
        {{"--screenshot", ""}, "--screenshot : expected a file name"},
        {{"--windowed", "--trace"}, "--trace needs a value: a file name"},
        {{"--frames", "10", "--colour"}, "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.ok) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLineTest, HelpAndVersionStopTheReadingWhereTheyStand)
{
    // Reading stops at --help or -h, so the unknown --colour after it is never seen, and --version
    // stops before the invalid --frames 0. An unknown option before --help is still refused.
    EXPECT_TRUE(Parse({"--windowed", "--help", "--colour"}).line.helpWanted);
    EXPECT_TRUE(Parse({"-h"}).line.helpWanted);
    EXPECT_TRUE(Parse({"--version", "--frames", "0"}).line.versionWanted);
    EXPECT_FALSE(Parse({"--colour", "--help"}).ok);
}

} // namespace
