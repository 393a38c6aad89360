// The window's size and resize flag as SDL changes the window, and the mapping of its
// pixels to the screen's and back, against the mouse's own mapping.
#include "input/input_fixture.h"
#include "platform/sdl/sdl_event_sink.h"

#include <functional>
#include <string>

namespace {

// The engine started on a window, the mouse pushed through SDL's queue.
using WindowSizeTest = InputEngineTest;

void Resize(int width, int height) { SDL_SetWindowSize(SdlMainWindow(), width, height); }

TEST_F(WindowSizeTest, SizeAndResizeFlagFollowTheWindow)
{
    StartEngine();
    int width = 0, height = 0;
    EXPECT_EQ(GetWindowSize(&width, &height), 0);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    PumpMessages();
    EXPECT_EQ(IsWindowResized(), 0);

    Resize(800, 600);
    EXPECT_EQ(GetWindowSize(&width, nullptr), 0); // the size now, before any pump
    EXPECT_EQ(width, 800);
    EXPECT_EQ(IsWindowResized(), 0);              // the flag changes at pumps only
    PumpMessages();
    EXPECT_EQ(IsWindowResized(), 1);
    EXPECT_EQ(IsWindowResized(), 1);              // for the whole frame
    EXPECT_EQ(GetWindowSize(nullptr, &height), 0);
    EXPECT_EQ(height, 600);
    PumpMessages();
    EXPECT_EQ(IsWindowResized(), 0);

    // Changed and changed back between two pumps: the same size, no resize.
    Resize(1024, 768);
    Resize(800, 600);
    PumpMessages();
    EXPECT_EQ(IsWindowResized(), 0);
}

TEST_F(WindowSizeTest, WindowPixelsMapToTheScreenAsTheCursorDoes)
{
    StartEngine();
    struct Case {
        int windowWidth, windowHeight;
        int windowX, windowY;
    } cases[] = {
        {640, 480, 100, 50}, {1280, 720, 160, 0},   {1280, 720, 1119, 719}, {1280, 720, 100, 360},
        {1280, 720, 1200, 0}, {800, 1000, 400, 500}, {800, 1000, 0, 100},   {801, 603, 17, 311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                     std::to_string(c.windowX) + "," + std::to_string(c.windowY));
        Resize(c.windowWidth, c.windowHeight);
        PushCursorAt(c.windowX, c.windowY);
        PumpMessages();
        int mouseX = 0, mouseY = 0, x = -1, y = -1;
        ASSERT_EQ(GetMousePosition(&mouseX, &mouseY), 0);
        EXPECT_EQ(WindowToScreenPoint(c.windowX, c.windowY, &x, &y), 0);
        EXPECT_EQ(x, mouseX);
        EXPECT_EQ(y, mouseY);
    }
}

TEST_F(WindowSizeTest, ScreenPixelsGoToTheFirstWindowPixelShowingThem)
{
    StartEngine();
    struct Case {
        int windowWidth, windowHeight;
        int x, y;
        int windowX, windowY;
    } cases[] = {
        {640, 480, 0, 0, 0, 0},           {640, 480, 639, 479, 639, 479},
        {1280, 720, 0, 0, 160, 0},        // 960 x 720 between bars 160 wide
        {1280, 720, 639, 479, 1119, 719}, {1280, 720, 1, 1, 162, 2},
        {1280, 720, 320, 240, 640, 360},  {1280, 720, -40, 240, 100, 360}, // on the left bar
        {800, 1000, 0, 0, 0, 200},        // 800 x 600 between bars 200 high
        {800, 1000, 0, -80, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        Resize(c.windowWidth, c.windowHeight);
        int windowX = -1, windowY = -1, x = -1, y = -1;
        EXPECT_EQ(ScreenToWindowPoint(c.x, c.y, &windowX, &windowY), 0);
        EXPECT_EQ(windowX, c.windowX);
        EXPECT_EQ(windowY, c.windowY);
        EXPECT_EQ(WindowToScreenPoint(windowX, windowY, &x, &y), 0);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(WindowSizeTest, QuestionsWithoutAWindowSayWhy)
{
    struct Case {
        const char* errorText;
        std::function<int()> call;
        int result;
    } cases[] = {
        {"GetWindowSize: the engine has not started", [] { return GetWindowSize(nullptr, nullptr); }, -1},
        {"IsWindowResized: the engine has not started", [] { return IsWindowResized(); }, 0},
        {"ScreenToWindowPoint: the engine has not started", [] { return ScreenToWindowPoint(1, 2, nullptr, nullptr); },
         -1},
        {"WindowToScreenPoint: the engine has not started", [] { return WindowToScreenPoint(1, 2, nullptr, nullptr); },
         -1},
    };
    for (const Case& c : cases) {
        ClearLastErrorText();
        EXPECT_EQ(c.call(), c.result);
        EXPECT_STREQ(GetLastErrorText(), c.errorText);
    }
    int width = 7, height = 7;
    EXPECT_EQ(GetWindowSize(&width, &height), -1);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    // The close box: the engine still runs, the window is gone.
    StartEngine();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(WindowToScreenPoint(1, 2, &width, &height), -1);
    EXPECT_STREQ(GetLastErrorText(), "WindowToScreenPoint: the window has been closed");
}

} // namespace
