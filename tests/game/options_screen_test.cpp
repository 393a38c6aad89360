// The options screen driven by keys through SDL's queue, as a player drives it: each
// row's change is applied and written to the settings file (and nothing given for one
// run is), and opening and closing it on the title or in the pause freezes the game,
// so the game's trace is the same as a run's that never opened it.
#include "frame_loop.h"
#include "game_program.h"
#include "input/input_fixture.h"
#include "replay/input_script.h"
#include "replay/trace_writer.h"
#include "replay_support.h"
#include "screens/menu_screens.h"
#include "screens/options_screen.h"
#include "settings/player_settings.h"

#include <functional>
#include <set>

namespace {

class OptionsScreenTest : public InputEngineTest {
protected:
    void TearDown() override
    {
        InputEngineTest::TearDown();
        SetLanguage(Language::Japanese); // the language a run of the game chose
    }

    // A tap: down, seen by one pump, then up.
    static void Tap(SDL_Scancode key)
    {
        PushKey(key, true);
        PushKey(key, false);
    }

    // Opens the options and runs one frame of the top screen per key, after the key's
    // press has been pumped; then closes every screen.
    static void RunOptions(const std::vector<SDL_Scancode>& keys)
    {
        OpenMenuScreen(kOptionsScreen);
        RunMenuScreenFrame();
        for (const SDL_Scancode key : keys) {
            PushKey(key, true);
            PumpMessages();
            RunMenuScreenFrame();
            PushKey(key, false);
            PumpAll();
        }
        CloseMenuScreens();
    }

    // Plays `script` with seed 7 for `frames` game frames in this process, its trace
    // written to trace.jsonl: Tab is tapped before the game frames of `tabAt`, and while
    // a screen is open one of `keys` before each displayed frame. The displayed
    // frames, or -1 when the game does not start. The game's state must be as the
    // program loads it: one such run per process (ctest runs each test alone).
    int PlayInProcess(const std::string& script, long long frames, std::set<long long> tabAt,
                      const std::vector<SDL_Scancode>& keys)
    {
        std::string error;
        EXPECT_TRUE(LoadInputScript(ReplayFolder::ScriptPath(script), &error)) << error;
        EXPECT_EQ(OpenTrace(replay.file("trace.jsonl")), 0);
        GameOptions options;
        options.screen = ScreenChoice::Windowed;
        options.seed = 7;
        options.fast = true;
        options.saveBestScore = false;
        options.settingsPath = replay.file("settings.ini");
        if (StartGameProgram(options) != 0) return -1;
        FrameLoopState state;
        state.maxFrames = frames;
        int displayed = 0;
        size_t next = 0;
        do {
            if (MenuScreenOpen() && next < keys.size()) Tap(keys[next++]);
            else if (!MenuScreenOpen() && tabAt.erase(state.frame) == 1) Tap(SDL_SCANCODE_TAB);
            ++displayed;
        } while (RunDisplayedFrame(&state));
        EndGameProgram(options);
        return displayed;
    }

    ReplayFolder replay;
    WorkingDirectory workingDirectory{std::filesystem::path(replay.file("Data")).parent_path()};
};

TEST_F(OptionsScreenTest, EachRowsChangeIsSavedAndNothingGivenForOneRun)
{
    StartEngine();
    Settings saved; // the file's: the defaults
    Settings inUse; // this run's: --music-volume 30 --scaling sharp --language en
    inUse.musicVolume = 30;
    inUse.scaling = Scaling::Sharp;
    inUse.language = Language::English;
    struct Case {
        std::vector<SDL_Scancode> keys;
        void (*expect)(Settings*); // what the file holds over the defaults
    } cases[] = {
        {{SDL_SCANCODE_RIGHT}, [](Settings* s) { s->language = Language::Japanese; }},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, [](Settings* s) { s->fullScreen = false; }},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT},
         [](Settings* s) { s->scaling = Scaling::WholeMultiples; }},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT},
         [](Settings* s) { s->musicVolume = 20; }},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT},
         [](Settings* s) { s->effectsVolume = 90; }},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_Z}, [](Settings* s) { s->muted = true; }},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, [](Settings* s) { s->fullScreen = true; }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = replay.file("settings-" + std::to_string(i) + ".ini");
        UseSettings(inUse, saved, path);
        RunOptions(cases[i].keys);
        Settings expected;
        cases[i].expect(&expected);
        EXPECT_EQ(ReadWholeFile(path), FormatSettings(expected)) << "case " << i;
    }
    EXPECT_EQ(GetWindowMode(), 0); // the last case's "always": full screen at once
    ChangeWindowMode(1);
}

TEST_F(OptionsScreenTest, ARowThatOpensAScreenChangesNothing)
{
    StartEngine();
    UseSettings(Settings(), Settings(), replay.file("settings.ini"));
    RunOptions({SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_RETURN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_X});
    EXPECT_FALSE(std::filesystem::exists(replay.file("settings.ini")));
}

// SDL's automatic layout of a virtual controller: B is button 1, Back 4, the D-pad's
// down and left 12 and 13.
TEST_F(OptionsScreenTest, APadOpensChangesAndClosesIt)
{
    SDL_Joystick* pad = AttachPad();
    StartEngine();
    UseSettings(Settings(), Settings(), replay.file("settings.ini"));
    // Holds a button for one pump, in which `act` runs, then lets it go.
    const auto press = [pad](int button, const std::function<void()>& act) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, 1), 0);
        PumpMessages();
        act();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, 0), 0);
        PumpAll();
    };
    press(4, [] { EXPECT_FALSE(OpenOptionsOnRequest(false)); }); // in the game, not paused
    press(4, [] { EXPECT_TRUE(OpenOptionsOnRequest(true)); });
    RunMenuScreenFrame();
    for (const int button : {12, 12, 12, 13}) press(button, RunMenuScreenFrame);
    EXPECT_TRUE(MenuScreenOpen());
    press(1, RunMenuScreenFrame);
    EXPECT_FALSE(MenuScreenOpen());
    Settings expected;
    expected.musicVolume = 90;
    EXPECT_EQ(ReadWholeFile(replay.file("settings.ini")), FormatSettings(expected));
}

TEST_F(OptionsScreenTest, OpenedAndClosedOnTheTitleTheFollowingGameTracesAsWithout)
{
    const ReplayRun without = replay.Run("fly_and_fire.txt", "--seed 7 --frames 116");
    ASSERT_EQ(without.frames.size(), 116u);
    // Tab at frame 50, in the game and not paused, opens nothing.
    const int displayed = PlayInProcess("fly_and_fire.txt", 116, {3, 50},
                                        {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,
                                         SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(displayed, 116 + 6);
    const ReplayRun with = ReplayFolder::ReadReplayRun(0, replay.file("trace.jsonl"), replay.file("none.txt"));
    EXPECT_EQ(with.frames, without.frames);
    Settings expected;
    expected.musicVolume = 90;
    EXPECT_EQ(ReadWholeFile(replay.file("settings.ini")), FormatSettings(expected));
}

TEST_F(OptionsScreenTest, OpenedAndClosedInThePauseTheGameTracesAsWithout)
{
    const ReplayRun without = replay.Run("pause.txt", "--seed 7 --frames 133");
    ASSERT_EQ(without.frames.size(), 133u);
    const int displayed = PlayInProcess("pause.txt", 133, {110}, {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN,
                                                                  SDL_SCANCODE_RIGHT, SDL_SCANCODE_TAB});
    EXPECT_EQ(displayed, 133 + 5);
    const ReplayRun with = ReplayFolder::ReadReplayRun(0, replay.file("trace.jsonl"), replay.file("none.txt"));
    EXPECT_EQ(with.frames, without.frames);
}

} // namespace
