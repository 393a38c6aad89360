// The player's games recorded as replays: each replays alone to the trace it was played
// with, the newest 20 and the best are kept, and watching one writes nothing.
#include "assets.h"
#include "frame_loop.h"
#include "game_object.h"
#include "game_random.h"
#include "game_state.h"
#include "game_test_support.h"
#include "game_wait.h"
#include "object_kinds.h"
#include "replay/game_recorder.h"
#include "replay/input_script.h"
#include "replay/replay_playback.h"
#include "replay/replay_store.h"
#include "replay/trace_fields.h"
#include "replay/trace_writer.h"
#include "replay_support.h"

#include <gtest/gtest.h>

namespace {

// Two games: the first left with R, the second started with Space and left with R.
constexpr const char* kTwoGames = "5\n"
                                  "1 k44\n"
                                  "30 k44 k203\n"
                                  "1 k19\n"
                                  "10\n"
                                  "1 k57\n"
                                  "40 k44 k205 p0x8\n"
                                  "1 k19\n"
                                  "20\n";
// The sum of the script's frame counts, 5+1+30+1+10+1+40+1+20, so a run this long plays the script
// once.
constexpr long long kTwoGamesFrames = 109;

// The state of a program that has just loaded its assets: every game variable, pool
// and bullet as at load (zero), the fighter at its start.
void ClearGameStateAsAtLoad()
{
    // The traced fields expose const pointers; writing through a cast zeroes every value the trace
    // records.
    for (const TracedInt& field : TracedInts()) *const_cast<int*>(field.value) = 0;
    for (const TracedDouble& field : TracedDoubles()) *const_cast<double*>(field.value) = 0;
    for (const ObjectKind& kind : ObjectKinds()) {
        std::fill(kind.bodies.records.begin(), kind.bodies.records.end(), GameObject{});
        std::fill(kind.bullets.records.begin(), kind.bullets.records.end(), GameObject{});
    }
    for (int i = 0; i < kShotCount; ++i) shot_active[i] = shot_x[i] = shot_y[i] = 0;
    player_x = 288;
    player_y = 400;
    best_score = 4000;
    QueryPictureSizes();
}

// A trace line without its frame number.
std::string WithoutFrame(const std::string& line) { return line.substr(line.find(',')); }

// Each test runs the engine in this process with waits skipped; TearDown calls FinishRecordedGame
// before it unloads the script and shuts the engine down.
class RecordedGamesTest : public testing::Test {
protected:
    WorkingDirectory repository{SourcePath(".")}; // the game's pictures are read from Data there

    void SetUp() override
    {
        ASSERT_TRUE(StartEngineWithGamePictures());
        SkipGameWaits(true);
        // Clearing follows the engine start, since ClearGameStateAsAtLoad ends with
        // QueryPictureSizes.
        ClearGameStateAsAtLoad();
    }
    void TearDown() override
    {
        FinishRecordedGame();
        UnloadInputScript();
        SkipGameWaits(false);
        EngineShutdown();
    }

    // Plays `script` in this process (seed 7), its games recorded or not, writing the
    // trace to `trace`.
    void Play(const std::string& script, long long frames, const std::string& trace, bool recorded)
    {
        std::string error;
        ASSERT_TRUE(ParseInputScript(script, "script", &error)) << error;
        // Both paths start the random numbers at seed 7, so a recorded and an unrecorded run of
        // one script can be compared line by line.
        if (recorded) StartRecordingGames(replays, 7);
        else SeedGameRandom(7);
        ASSERT_EQ(OpenTrace(trace), 0);
        bool paused = false;
        for (long long frame = 0; frame < frames; ++frame) {
            RunFramePass(frame, &paused);
            // RecordGameFrame runs after each pass whether or not recording was started, so both
            // kinds of run make the same calls.
            RecordGameFrame();
        }
        CloseTrace();
        UnloadInputScript();
    }
    void PlayRecorded(const std::string& script, long long frames, const std::string& trace)
    {
        Play(script, frames, trace, true);
    }

    ReplayFolder folder;
    // Built from folder, which is declared above it; members are initialized in declaration order.
    std::string replays = folder.file("replays");
};

TEST_F(RecordedGamesTest, EachRecordedGameReplaysAloneToTheTraceItWasPlayedWith)
{
    const std::string trace = folder.file("session.jsonl");
    PlayRecorded(kTwoGames, kTwoGamesFrames, trace);
    const ReplayRun session = ReplayFolder::ReadReplayRun(0, trace, "");
    ASSERT_EQ(session.frames.size(), size_t(kTwoGamesFrames));
    std::vector<ReplayEntry> games = ListReplays(replays);
    ASSERT_EQ(games.size(), 2u);
    std::reverse(games.begin(), games.end()); // oldest first
    // Game 1 ends on R in frame 36, game 2 on R in frame 88 (52 frames after game 1).
    const struct {
        long long frames, firstSessionFrame;
    } expected[] = {{37, 0}, {52, 37}};
    // The counts 5+1+30 put the first k19 at frame 36, so game 1 spans frames 0..36; game 2 begins
    // at 37 and its k19 falls at 88, 52 frames in all.
    for (size_t g = 0; g < 2; ++g) {
        const ReplayHeader& header = games[g].header;
        EXPECT_EQ(header.seed, 7u);
        ASSERT_EQ(header.frames, expected[g].frames);
        EXPECT_EQ(header.stage, 1);
        // Each replay runs as a separate program with only the seed and frame count from its
        // header, so it must reproduce its game alone.
        const ReplayRun replay = folder.Run(games[g].path, "--seed " + std::to_string(header.seed) + " --frames " +
                                                                 std::to_string(header.frames));
        ASSERT_EQ(replay.frames.size(), size_t(header.frames)) << replay.errors;
        // Frame numbers are cut because the replay counts from 0 while its game sits
        // firstSessionFrame frames into the session.
        for (long long f = 0; f < header.frames; ++f)
            ASSERT_EQ(WithoutFrame(replay.frames[size_t(f)]),
                      WithoutFrame(session.frames[size_t(expected[g].firstSessionFrame + f)]))
                << "game " << g + 1 << ", frame " << f;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("Data/replays"))); // the --input runs recorded nothing
}

TEST_F(RecordedGamesTest, RecordingLeavesTheGameAsItPlaysUnrecorded)
{
    const std::string recorded = folder.file("recorded.jsonl"), unrecorded = folder.file("unrecorded.jsonl");
    Play(kTwoGames, kTwoGamesFrames, unrecorded, false);
    // Without this clearing the recorded run would start from the state where the unrecorded run
    // ended.
    ClearGameStateAsAtLoad();
    Play(kTwoGames, kTwoGamesFrames, recorded, true);
    const ReplayRun with = ReplayFolder::ReadReplayRun(0, recorded, "");
    const ReplayRun without = ReplayFolder::ReadReplayRun(0, unrecorded, "");
    ASSERT_EQ(with.frames.size(), size_t(kTwoGamesFrames));
    ASSERT_EQ(without.frames.size(), size_t(kTwoGamesFrames));
    // Whole lines, frame numbers included, must match, since both runs count from frame 0.
    for (size_t f = 0; f < with.frames.size(); ++f) ASSERT_EQ(with.frames[f], without.frames[f]) << "frame " << f;
    // The first game starts at the seed, the second where the first left the random numbers.
    const std::vector<ReplayEntry> games = ListReplays(replays); // newest first
    ASSERT_EQ(games.size(), 2u);
    // games[1] is the older game and its state line shows no draws yet; the newer game's shows a
    // nonzero count.
    EXPECT_NE(ReadWholeFile(games[1].path).find("\n# state random seed 7 draws 0\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(games[0].path).find("\n# state random seed 7 draws "), std::string::npos);
    EXPECT_EQ(ReadWholeFile(games[0].path).find("\n# state random seed 7 draws 0\n"), std::string::npos);
}

TEST_F(RecordedGamesTest, AReplayWithADamagedOrMissingStateIsRefusedOnOneLine)
{
    // Forty frames end game 1 at frame 36 but stop before Space starts game 2 at frame 47, so one
    // replay exists.
    PlayRecorded(kTwoGames, 40, folder.file("session.jsonl"));
    const std::vector<ReplayEntry> games = ListReplays(replays);
    ASSERT_EQ(games.size(), 1u);
    const std::string good = ReadWholeFile(games[0].path);
    const size_t state = good.find("# state int ");
    const size_t record = good.find("# state pool ");
    ASSERT_NE(state, std::string::npos);
    ASSERT_NE(record, std::string::npos);
    // The header cut before any state line, an int field this game lacks (the 12 characters of "#
    // state int " replaced), a negative or too large draw count, an int out of range, one
    // character inserted just past the 13-character "# state pool " prefix, and the pool line
    // erased with its newline.
    const struct {
        std::string text, reason;
    } cases[] = {
        {good.substr(0, good.find("# state")) + "5\n", "no game state in its header"},
        {std::string(good).replace(state, 12, "# state int x"), "does not fit this game: int x"},
        {std::string(good).insert(state, "# state random seed 7 draws -1\n"), "a damaged game state line"},
        {std::string(good).replace(good.find("draws 0"), 7, "draws 1000000001"), "a damaged game state line"},
        {std::string(good).insert(state, "# state int in_game 99999999999\n"), "a damaged game state line"},
        {std::string(good).insert(record + 14, "x"), "a damaged game state line"},
        {std::string(good).erase(record, good.find('\n', record) + 1 - record), "a damaged game state line"},
    };
    const std::string damaged = folder.file("damaged.txt");
    for (const auto& c : cases) {
        WriteWholeFile(damaged, c.text);
        testing::internal::CaptureStderr();
        // A refused replay still returns 0, gives its reason on one line of standard error, and
        // leaves no game running.
        EXPECT_EQ(PlayRecordedGame(damaged), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(in_game, 0);
    }
}

TEST_F(RecordedGamesTest, WatchingARecordedGameWritesNoScoreAndNoReplay)
{
    PlayRecorded(kTwoGames, 40, folder.file("session.jsonl"));
    const std::vector<ReplayEntry> games = ListReplays(replays);
    ASSERT_EQ(games.size(), 1u);
    // A known best score, so any score written while watching would show.
    best_score = 1234;
    EXPECT_EQ(PlayRecordedGame(games[0].path), 0);
    EXPECT_EQ(best_score, 1234);
    EXPECT_EQ(ListReplays(replays).size(), 1u);
    EXPECT_FALSE(InputScriptLoaded());
    EXPECT_EQ(in_game, 0);
}

// A replay header played at second `second` of a day with `score`.
ReplayHeader GameAt(int second, int score)
{
    ReplayHeader header;
    header.seed = 1;
    header.frames = 10;
    char played[32];
    // The second becomes minutes and seconds, so 75 gives 01:01:15.
    std::snprintf(played, sizeof played, "2026-12-15 01:%02d:%02d", second / 60, second % 60);
    header.played = played;
    header.score = score;
    header.stage = 2;
    return header;
}

TEST(ReplayStoreTest, KeepsTheTwentyNewestAndTheBestUntilABetterOneComes)
{
    TemporaryFolder folder;
    const std::string replays = folder.file("replays");
    WriteWholeFile(folder.file("notes.txt"), "not a replay\n");
    std::string error;
    // Game 0 is the best; games 1..20 score less.
    for (int game = 0; game <= 20; ++game)
        ASSERT_TRUE(SaveReplay(replays, GameAt(game, game == 0 ? 9000 : 100 * game), "10\n", &error)) << error;
    // Game 0 (9000) is the best and games 1..20 (100..2000) the twenty newest, so all 21 stay,
    // game 20 first and the best last.
    std::vector<ReplayEntry> kept = ListReplays(replays);
    ASSERT_EQ(kept.size(), 21u);
    EXPECT_EQ(kept.front().header.played, "2026-12-15 01:00:20");
    EXPECT_EQ(kept.back().header.score, 9000);
    EXPECT_TRUE(kept.back().best);
    // An equal score does not take the best's place; a better one does.
    const struct {
        int score;
        size_t kept;
        const char* best;
    } cases[] = {{9000, 21, "2026-12-15 01:00:00"}, {9500, 20, "2026-12-15 01:00:22"}, {50, 20, "2026-12-15 01:00:22"}};
    // An equal 9000 at second 21 leaves game 0 best beside games 2..21 (21 kept); 9500 at 22 is
    // both best and newest, so game 0 goes (20); 50 at 23 drops game 3 and leaves 22 best.
    int second = 21;
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveReplay(replays, GameAt(second++, c.score), "10\n", &error)) << error;
        kept = ListReplays(replays);
        EXPECT_EQ(kept.size(), c.kept) << c.score;
        const auto best = std::find_if(kept.begin(), kept.end(), [](const ReplayEntry& e) { return e.best; });
        ASSERT_NE(best, kept.end());
        EXPECT_EQ(best->header.played, c.best) << c.score;
    }
    // notes.txt lies beside the replays folder and must survive the pruning.
    EXPECT_EQ(ReadWholeFile(folder.file("notes.txt")), "not a replay\n");
}

TEST(ReplayStoreTest, AReplayThatCannotBeWrittenSaysWhy)
{
    TemporaryFolder folder;
    const std::string notAFolder = folder.file("replays");
    // A plain file stands where the folder is expected; the save must fail, say why and leave the
    // file's text alone.
    WriteWholeFile(notAFolder, "a file where the folder should be\n");
    std::string error;
    EXPECT_FALSE(SaveReplay(notAFolder, GameAt(1, 100), "10\n", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadWholeFile(notAFolder), "a file where the folder should be\n");
}

TEST(ReplayStoreTest, AReplayOpensWithItsHeaderAndReadsAsAScript)
{
    ReplayHeader header = GameAt(75, -5000);
    // The largest int seed and a negative score check that header numbers survive formatting and
    // parsing.
    header.seed = 2147483647;
    header.stage = 6;
    const std::string text = FormatReplayHeader(header) + "5\n1 k44 k47\n";
    EXPECT_EQ(text, "# seed 2147483647 frames 10\n# played 2026-12-15 01:01:15\n# score -5000\n# stage 6\n5\n1 k44 k47\n");
    ReplayHeader read;
    ASSERT_TRUE(ParseReplayHeader(text, &read));
    EXPECT_EQ(read.played, header.played);
    EXPECT_EQ(read.score, -5000);
    std::string error;
    // The same text parses as an input script, so a replay can be loaded as one with its header in
    // place.
    EXPECT_TRUE(ParseInputScript(text, "replay", &error)) << error;
    UnloadInputScript();
    for (const char* bad : {"", "# seed 7 frames 11093\n# Played by a bot\n", "# seed 7 frames 0\n# played x\n# score 1\n# stage 1\n",
                            "# seed 7 frames 5\n# played x\n# score 1 2\n# stage 1\n"})
        EXPECT_FALSE(ParseReplayHeader(bad, &read)) << bad;
}

} // namespace
