// The game's command line: each option's values, the refusals naming the argument, and
// --help wherever it comes.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok;
    CommandLine line;
    std::string bad;
};

Parsed Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "vellantor");
    Parsed parsed;
    parsed.ok = ParseCommandLine(int(arguments.size()), arguments.data(), &parsed.line, &parsed.bad);
    return parsed;
}

TEST(CommandLineTest, ReadsEveryOptionIntoTheRunsOptions)
{
    const Parsed parsed = Parse({"--fullscreen", "--frames", "130", "--seed", "2147483647", "--screenshot", "last.png",
                                 "--screenshot-at", "5:a:b.png", "--screenshot-at", "0:first.png", "--input", "in.txt",
                                 "--trace", "t.jsonl", "--record-sound", "s.wav", "--fast", "--music-volume", "30",
                                 "--scaling", "whole", "--language", "en", "--effects-volume", "0"});
    ASSERT_TRUE(parsed.ok) << parsed.bad;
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
    const std::vector<std::pair<std::string, std::string>> settings{
        {"music_volume", "30"}, {"scaling", "whole"}, {"language", "en"}, {"effects_volume", "0"}};
    EXPECT_EQ(line.settings, settings);
    EXPECT_FALSE(line.helpWanted);
}

TEST(CommandLineTest, ABadOrIncompleteOptionIsNamed)
{
    const struct {
        std::vector<const char*> arguments;
        const char* bad;
    } cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--seed", "2147483648"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--music-volume", "150"}, "--music-volume"},
        {{"--scaling", "blurry"}, "--scaling"},
        {{"--screenshot-at", "5"}, "--screenshot-at"},
        {{"--screenshot-at", "5:"}, "--screenshot-at"},
        {{"--screenshot-at", "-1:a.png"}, "--screenshot-at"},
        {{"--windowed", "--trace"}, "--trace"},
        {{"--frames", "10", "--colour"}, "--colour"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.ok) << c.bad;
        EXPECT_EQ(parsed.bad, c.bad);
    }
}

TEST(CommandLineTest, HelpStopsTheReadingWhereItStands)
{
    EXPECT_TRUE(Parse({"--windowed", "--help", "--colour"}).line.helpWanted);
    EXPECT_TRUE(Parse({"-h"}).line.helpWanted);
    EXPECT_FALSE(Parse({"--colour", "--help"}).ok);
}

} // namespace
