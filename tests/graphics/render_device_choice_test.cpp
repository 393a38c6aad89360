// Which render device start-up picks: the one KORVEX_RENDERER names, else OpenGL, or
// the null device on the dummy video driver, where no OpenGL context can exist. The
// null device keeps pictures with their sizes and reads back a black screen. Where
// OpenGL is there but the device cannot be made, start-up still fails.
#include "graphics_test_support.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets (or, with null, removes) an environment variable for the test's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Choice {
    const char* renderer;    // KORVEX_RENDERER, or null when unset
    const char* videoDriver; // SDL_VIDEODRIVER
    const char* chosen;
};

class RenderDeviceChoiceTest : public gfxtest::GraphicsTest, public testing::WithParamInterface<Choice> {};

TEST_P(RenderDeviceChoiceTest, StartsOnTheChosenDevice)
{
    const ScopedVariable renderer("KORVEX_RENDERER", GetParam().renderer);
    const ScopedVariable driver("SDL_VIDEODRIVER", GetParam().videoDriver);
    Start(32);
    EXPECT_STREQ(RenderDeviceName(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Choices, RenderDeviceChoiceTest,
                         testing::Values(Choice{nullptr, "offscreen", "gl"}, Choice{"null", "offscreen", "null"},
                                         Choice{nullptr, "dummy", "null"}, Choice{"unknown", "dummy", "null"}),
                         [](const testing::TestParamInfo<Choice>& info) {
                             const std::string renderer = info.param.renderer != nullptr ? info.param.renderer : "unset";
                             return renderer + "_" + info.param.videoDriver;
                         });

class NullDeviceTest : public gfxtest::GraphicsTest {
protected:
    ScopedVariable renderer{"KORVEX_RENDERER", "null"};
};

TEST_F(NullDeviceTest, KeepsPicturesAndDrawsNothing)
{
    Start(32);
    const int picture = gfxtest::MakePicture(37, 21, true, [](int x, int y) { return 0xFF000000u | uint32_t(x * y); });
    ASSERT_NE(picture, -1);
    int width = 0, height = 0;
    ASSERT_EQ(GetPictureSize(picture, &width, &height), 0);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 21);
    EXPECT_EQ(DrawRectangle(0, 0, 640, 480, GetColorCode(255, 255, 255), 1), 0);
    EXPECT_EQ(DrawPicture(10, 10, picture, 1), 0);
    EXPECT_EQ(PresentFrame(), 0);
    const std::vector<uint32_t> screen = ReadBack();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 0u), ptrdiff_t(screen.size()));
}

// A driver that offers no OpenGL 3.3 (the software rasteriser told to stop at 3.0):
// the window opens, the device does not, and start-up ends as it always has.
using FailedDeviceTest = gfxtest::GraphicsTest;

TEST_F(FailedDeviceTest, OpenGlDeviceThatCannotBeMadeStillFailsStartUp)
{
    const ScopedVariable chosen("KORVEX_RENDERER", nullptr);
    const ScopedVariable version("MESA_GL_VERSION_OVERRIDE", "3.0");
    ChangeWindowMode(1);
    SetLogFileEnabled(1);
    SelectScreenMode(640, 480, 16, 60);
    EXPECT_EQ(EngineStartup(), -1);
    EXPECT_STREQ(RenderDeviceName(), "gl");
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "ウインドウの作成に成功しました", "Direct3DDevice9 の作成に失敗しました",
                                 "ウインドウを閉じようとしています", "ソフトを終了する準備が整いました"}))
        << log;
}

} // namespace
