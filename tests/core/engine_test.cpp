// Start-up, shut-down, the main window and its message pump, driven through SDL's
// own event queue on the offscreen video driver. Each test runs in its own process.
#include <korvex/core.h>
#include "core/run_state.h"
#include "core/system_info.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/screen_settings.h"
#include <korvex/graphics.h>
#include "graphics/draw_batch.h"
#include "graphics/screen_mode.h"
#include "platform/platform_render_device.h"
#include "platform/platform_folders.h"
#include "platform/platform_instance_lock.h"
#include "platform/sdl/sdl_event_sink.h"

#include "log_capture.h"
#include "test_support.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Each test runs in a fresh temporary folder used as the working directory, so the log file and
// locks of one test never reach another.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Windowed mode is chosen before start-up, so the window gets its default 640 by 480 size
        // instead of measuring a full screen.
        ChangeWindowMode(1);
        SetLogFileEnabled(1);
    }
    // The engine shuts down even when a test already did, which is allowed because shut-down
    // without start-up returns 0.
    void TearDown() override { EngineShutdown(); }

    void StartEngine()
    {
        // On failure, the captured log is printed to show why start-up refused.
        ASSERT_EQ(EngineStartup(), 0) << log;
        // Clears what start-up queued, so the tests that count events start from zero.
        DrainEvents();
    }
    void DrainEvents()
    {
        // Pumps until the queue is empty; each PumpMessages handles at most five events.
        SDL_PumpEvents();
        while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) PumpMessages();
    }
    static int QueuedEvents()
    {
        // A peek with no array counts queued events without taking them off the queue.
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void PushWindowEvent(Uint8 kind)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // The event is addressed to the main window's ID, so the engine treats it as its own
        // window's.
        event.window.windowID = SDL_GetWindowID(SdlMainWindow());
        SDL_PushEvent(&event);
    }
    // The members are built in order, so the folder exists before WorkingDirectory changes into it
    // and before the log is captured there.
    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
    LogCapture log;
};

TEST_F(EngineTest, StartupWritesItsLogAndOpensTheWindow)
{
    StartEngine();
    // The timer check ends with a space, which starts the next line.
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "システムの情報を出力します", "\tKorvex Ver3.05f",
                                 " ソフトの二重起動検査... 二重起動はされていませんでした",
                                 "ウインドウクラスを登録します... 登録に成功しました",
                                 "ウインドウモード起動用のウインドウを作成します", "ウインドウの作成に成功しました"}))
        << log;
    // The processor count is matched as any positive number, since it depends on the machine.
    EXPECT_THAT(log.lines(), testing::Contains(testing::MatchesRegex("\t論理プロセッサの数 : [1-9][0-9]*"))) << log;
    int width = 0, height = 0;
    SDL_GetWindowSize(SdlMainWindow(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(CurrentWindowState().windowClassName, "D123987X");
    EXPECT_EQ(CurrentSystemInfo().osVersionCode, 265);
}

// With six events queued, one pump handles five and leaves one; the second pump empties the queue.
TEST_F(EngineTest, PumpDispatchesFiveMessagesPerCall)
{
    StartEngine();
    ASSERT_EQ(QueuedEvents(), 0);
    for (int i = 0; i < 6; ++i) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(QueuedEvents(), 1);
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(QueuedEvents(), 0);
}

TEST_F(EngineTest, CloseBoxEndsTheSoftwareForGood)
{
    StartEngine();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Once the window is closed, every later pump returns -1, even after shut-down.
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(CurrentRunState().endFlag, 1);
    EXPECT_EQ(SdlMainWindow(), nullptr);
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "ウインドウを閉じようとしています", "ウインドウが破棄されようとしています",
                                 "ソフトを終了する準備が整いました"}))
        << log;
    EXPECT_EQ(EngineShutdown(), 0);
    EXPECT_EQ(PumpMessages(), -1);
}

// The first run's end flag stays set after shut-down, yet a second start-up still pumps and draws.
TEST_F(EngineTest, StartupAfterAShutdownRunsAndDrawsAfresh)
{
    StartEngine();
    EngineShutdown();
    EXPECT_EQ(CurrentRunState().endFlag, 1) << "closing the window ended the first run";
    StartEngine();
    EXPECT_EQ(PumpMessages(), 0);
    SetDrawTarget(kBackScreen);
    // The device counter carries over between runs, so only the difference is checked: one filled
    // rectangle flushed is one draw call.
    const long long before = DeviceDrawCallCount();
    DrawRectangle(0, 0, 8, 8, GetColorCode(255, 255, 255), kFilled);
    FlushDrawBatch();
    EXPECT_EQ(DeviceDrawCallCount() - before, 1);
}

// The restore arrives from another thread 150 ms later. The check allows 140 ms, to leave room for
// clock granularity.
TEST_F(EngineTest, MinimisedWindowHoldsThePumpUntilRestored)
{
    StartEngine();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::thread restorer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PumpMessages(), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    restorer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    EXPECT_EQ(CurrentWindowState().windowMinimized, 0);
}

TEST_F(EngineTest, ActivationChangesAreQueuedAndHandledInOrder)
{
    StartEngine();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both focus changes are handled in order within one pump; only because the last one leaves
    // the window active does the pump return.
    EXPECT_EQ(PumpMessages(), 0); // returns: the last change left the window active
    EXPECT_EQ(CurrentWindowState().windowActive, 1);
    EXPECT_EQ(PendingActivationCount(), 0);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(CurrentWindowState().windowActive, 0);
    std::thread activator([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // Blocks until the activating event from the other thread is handled.
    WaitWhileInactive();
    activator.join();
    EXPECT_EQ(CurrentWindowState().windowActive, 1);
}

TEST_F(EngineTest, TitleChangesTheCaptionAndIsCutAtACharacter)
{
    StartEngine();
    SetWindowTitle("Vellantor　ver1.0");
    EXPECT_STREQ(SDL_GetWindowTitle(SdlMainWindow()), "Vellantor　ver1.0");
    std::string longTitle = "a";
    // "a" plus 100 three-byte characters makes 301 bytes.
    for (int i = 0; i < 100; ++i) longTitle += "あ"; // 301 bytes
    SetWindowTitle(longTitle.c_str());
    // The kept title is 253 bytes, which is 1 + 84 × 3, so the cut falls between whole characters
    // rather than inside one.
    EXPECT_EQ(CurrentWindowState().windowTitle, longTitle.substr(0, 253)); // 1 + 84 whole characters
    // Changing the title leaves the window class name as it was.
    EXPECT_EQ(CurrentWindowState().windowClassName, "D123987X");
}

// Another process holding a lock is stood in for by a lock of the same key taken here:
// locks are per open file, so it conflicts as another process's would.
struct RunningProgram {
    const char* what;
    const char* executable; // null: this test's own
    const char* windowClass;
    bool refused;
};

// Runs the fixture once per running program described below.
class SecondProgramTest : public EngineTest, public testing::WithParamInterface<RunningProgram> {};

TEST_P(SecondProgramTest, OnlyASecondCopyOfTheSameProgramIsRefused)
{
    const RunningProgram& running = GetParam();
    // A null executable stands for this test program's own path.
    const std::string executable = running.executable != nullptr ? running.executable : PlatformExecutablePath();
    ASSERT_FALSE(executable.empty());
    InstanceLock lock;
    // The lock key joins executable and window class with a newline, so only a lock with both
    // parts equal conflicts with start-up.
    ASSERT_EQ(PlatformAcquireInstanceLock(executable + "\n" + running.windowClass, &lock), InstanceLockResult::Acquired);
    EXPECT_EQ(IsAnotherCopyRunning(), running.refused ? 1 : 0) << "told before start-up";
    EXPECT_EQ(EngineStartup(), running.refused ? -1 : 0);
    // After a successful start-up, the running copy holds its own lock, so the query answers as
    // before.
    EXPECT_EQ(IsAnotherCopyRunning(), running.refused ? 1 : 0) << "a copy that runs holds the lock itself";
    const char* line = running.refused ? " ソフトの二重起動検査... 二重起動されています、ソフトを終了します"
                                       : " ソフトの二重起動検査... 二重起動はされていませんでした";
    EXPECT_THAT(log.lines(), testing::Contains(line)) << log;
    if (running.refused) {
        // The refusal also says in plain words what to do about it.
        const char* refusal = "EngineStartup: another copy of this program is already running "
                              "(SetDoubleStartAllowed(1) lets a second copy run)";
        EXPECT_STREQ(GetLastErrorText(), refusal);
        EXPECT_THAT(log.lines(), testing::Contains(refusal)) << log;
    }
    // The engine's lock is released by shut-down before the test releases the lock it took.
    EngineShutdown();
    PlatformReleaseInstanceLock(&lock);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SecondProgramTest,
    testing::Values(RunningProgram{"another program, same window class", "/usr/games/othergame", "D123987X", false},
                    RunningProgram{"the same executable, another window class", nullptr, "OtherGame", false},
                    RunningProgram{"the same program", nullptr, "D123987X", true}),
    [](const testing::TestParamInfo<RunningProgram>& info) {
        // The names follow the order of the values above.
        return std::string(info.index == 0 ? "AnotherProgram" : info.index == 1 ? "AnotherWindowClass" : "SameProgram");
    });

TEST_F(EngineTest, SecondCopyMayRunWhenAllowed)
{
    InstanceLock running;
    // ProgramInstanceKey() is the very key start-up checks, so without the allowance this start-up
    // would be refused.
    ASSERT_EQ(PlatformAcquireInstanceLock(ProgramInstanceKey(), &running), InstanceLockResult::Acquired);
    SetDoubleStartAllowed(1);
    EXPECT_EQ(EngineStartup(), 0);
    EXPECT_THAT(log.lines(), testing::Contains(" ソフトの二重起動検査... 二重起動されていますが続行します")) << log;
    EngineShutdown();
    PlatformReleaseInstanceLock(&running);
}

// 24 bits, zero width and negative height are each refused, and none of them changes the current
// 16-bit mode.
TEST_F(EngineTest, RequestedTwentyFourBitScreenIsRefused)
{
    EXPECT_EQ(SelectScreenMode(640, 480, 24, 60), -1);
    EXPECT_EQ(SelectScreenMode(0, 480, 16, 60), -1);
    EXPECT_EQ(SelectScreenMode(640, -1, 16, 60), -1);
    EXPECT_EQ(CurrentScreenMode().colorBits, 16) << "nothing changes";
}

TEST_F(EngineTest, RefusedTwentyFourBitStartupStopsWhatItStarted)
{
    ChangeWindowMode(0); // a full screen measures the desktop, which starts video
    SetScreenColorDepth(24);
    // A refused start-up also stops the video it started: SDL video is not left initialised and
    // the starting flag is cleared.
    EXPECT_EQ(EngineStartup(), -1);
    EXPECT_THAT(log.lines(), testing::Contains("Korvexは２４ビットカラーモードに対応していません")) << log;
    EXPECT_STREQ(GetLastErrorText(), "EngineStartup: a 24-bit screen is not supported (choose 16 or 32 bits)");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(CurrentRunState().starting, 0);
}

TEST_F(EngineTest, ShutdownWithoutStartupDoesNothing)
{
    EXPECT_EQ(EngineShutdown(), 0);
    // Nothing started, so no Log.txt is written into the working folder.
    EXPECT_FALSE(std::filesystem::exists(folder.file("Log.txt")));
}

TEST_F(EngineTest, WindowModeBeforeStartupOnlyStoresTheFlag)
{
    // Before start-up, changing the window mode only stores the flag; no window is made.
    EXPECT_EQ(ChangeWindowMode(0), 0);
    EXPECT_EQ(CurrentWindowState().windowed, 0);
    EXPECT_EQ(ChangeWindowMode(1), 0);
    EXPECT_EQ(CurrentWindowState().windowed, 1);
    EXPECT_EQ(SdlMainWindow(), nullptr);
}

TEST_F(EngineTest, ShutdownListsNoLiveBlocksAfterACleanRun)
{
    StartEngine();
    for (int i = 0; i < 10; ++i) PumpMessages();
    EngineShutdown();
    // The last dump of the log is the one shut-down writes: a heading and the totals, no block.
    const std::vector<std::string>& lines = log.lines();
    // Searching from the back finds the last dump heading, the one shut-down wrote.
    const auto dump = std::find(lines.rbegin(), lines.rend(), "Alloc memory dump");
    ASSERT_NE(dump, lines.rend()) << log;
    // dump.base() - 1 turns the reverse iterator into one at the heading. From there the log must
    // end with the heading, zero totals and a blank line, with no block listed.
    EXPECT_THAT(std::vector<std::string>(dump.base() - 1, lines.end()),
                testing::ElementsAre("Alloc memory dump", "\tTotal size:0(0.000kb)  Alloc num:0", ""));
}

} // namespace
