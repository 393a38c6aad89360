// The stage music on the real sound system, headless: stage 4's looping sound starts
// on the stage clock's second frame without ending the intro and stops at the change
// to stage 5, and R stops it together with the tune on; it plays at the player's music
// volume and mute, and the effects volume leaves it alone.
#include "boss_state.h"
#include "frame_input.h"
#include "game_state.h"
#include "game_test_support.h"
#include "player/player.h"
#include "replay/input_script.h"
#include "settings/setting_keys.h"
#include "sound/pulled_output.h"
#include "sound_calls.h"
#include "sounds.h"
#include "stages/stage_change.h"
#include "stages/stage_script.h"
#include "stages/stages.h"
#include "test_support.h"

#include <korvex/sound.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Started() { return {StartedSounds().begin(), StartedSounds().end()}; }

class StageMusicTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngineWithGamePictures());
        LoadSounds();
        ASSERT_NE(bio_sunshine_snd, -1);
        in_game = 1;
        stage = 4;
        stage_phase = 0;
        stage_timer = 1;
        bs_destroyed = 0;
        ClearStartedSounds();
    }
    void TearDown() override { EngineShutdown(); }

    WorkingDirectory repository_{KORVEX_SOURCE_DIR};
    TemporaryFolder folder_;
};

TEST_F(StageMusicTest, Stage4LoopStartsOnTheSecondFrameAndStopsAtTheChangeToStage5)
{
    RunStage(4); // clock 2
    EXPECT_EQ(Started(), std::vector<std::string>{"Data\\015_bio-sunshine.MP3"});
    EXPECT_EQ(IsSoundPlaying(bio_sunshine_snd), 1);
    EXPECT_EQ(stage_phase, 0); // still the intro
    ClearStartedSounds();
    RunStage(4);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(IsSoundPlaying(bio_sunshine_snd), 1);
    LeaveStage(*StageRow(4));
    EXPECT_EQ(IsSoundPlaying(bio_sunshine_snd), 0);
}

TEST_F(StageMusicTest, RStopsStage4LoopAndTheTune)
{
    RunStage(4);
    PlayLoopingTune(kBossTune);
    ASSERT_EQ(IsBackgroundMusicPlaying(), 1);
    const std::string script = folder_.file("r.txt");
    WriteWholeFile(script, "1 k19\n");
    std::string error;
    ASSERT_TRUE(LoadInputScript(script, &error)) << error;
    BeginInputFrame(0);
    UpdatePlayer();
    EXPECT_EQ(in_game, 0);
    EXPECT_EQ(IsSoundPlaying(bio_sunshine_snd), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    EXPECT_STREQ(CurrentTune(), "");
}

// Pulled output, so the test hears what the game's settings let through.
class Stage4TuneVolumeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SetSoundOutputPulled(1), 0);
        ASSERT_TRUE(StartEngineWithGamePictures());
        LoadSounds();
        ASSERT_NE(bio_sunshine_snd, -1);
    }
    void TearDown() override
    {
        UseSettings(Settings(), Settings(), folder_.file("settings.ini"));
        EngineShutdown();
        SetSoundOutputPulled(0);
    }

    // The tune's first tenth of a second under these settings, as the game starts it.
    std::vector<int16_t> TuneUnder(const Settings& settings)
    {
        UseSettings(settings, settings, folder_.file("settings.ini"));
        StopEffect(bio_sunshine_snd);
        PlayLoopingEffect(bio_sunshine_snd);
        return PullOutput(4410);
    }

    WorkingDirectory repository_{KORVEX_SOURCE_DIR};
    TemporaryFolder folder_;
};

Settings Volumes(int music, int effects, bool muted = false)
{
    Settings settings;
    settings.musicVolume = music;
    settings.effectsVolume = effects;
    settings.muted = muted;
    return settings;
}

TEST_F(Stage4TuneVolumeTest, FollowsTheMusicVolumeAndTheMuteNotTheEffectsVolume)
{
    const std::vector<int16_t> full = TuneUnder(Volumes(100, 100));
    ASSERT_GT(Loudest(full), 1000);
    EXPECT_EQ(TuneUnder(Volumes(100, 0)), full) << "the effects volume leaves it alone";
    EXPECT_EQ(Loudest(TuneUnder(Volumes(0, 100))), 0);
    EXPECT_EQ(Loudest(TuneUnder(Volumes(100, 100, true))), 0);
    const int half = Loudest(TuneUnder(Volumes(50, 100)));
    EXPECT_NEAR(half, Loudest(full) / 4, 1) << "at half the music volume, a quarter of the amplitude";
}

} // namespace
