// Every failing graphics call says why in GetLastErrorText: the call, the value and the
// reason.
#include "graphics_test_support.h"

#include <functional>

namespace {

using namespace gfxtest;

// Has no SetUp, so each test decides whether to call Start. TearDown shuts the engine down either
// way.
class GraphicsErrorTextTest : public GraphicsTest {};

// A call expected to fail, together with the whole text it must leave in GetLastErrorText.
struct FailingCall {
    std::function<int()> call;
    std::string text;
};

// Clears the text before each call, so a match shows that the call itself set it. The call must
// return a negative value, and the text must match exactly, compared as std::string.
void ExpectEachFailsSaying(const std::vector<FailingCall>& calls)
{
    for (const FailingCall& c : calls) {
        ClearLastErrorText();
        EXPECT_LT(c.call(), 0) << c.text;
        EXPECT_EQ(GetLastErrorText(), c.text);
    }
}

// Start is never called, so each call must name itself and say that the engine has not started.
TEST_F(GraphicsErrorTextTest, BeforeStartUp)
{
    ExpectEachFailsSaying({
        {[] { return LoadPictureFile("a.png", 0); }, "LoadPictureFile: the engine has not started"},
        {[] { return DrawPicture(0, 0, 1, kTransparent); }, "DrawPicture: the engine has not started"},
        {[] { return DrawRectangle(0, 0, 4, 4, 0, kFilled); }, "DrawRectangle: the engine has not started"},
        {[] { return SetDrawTarget(kBackScreen); }, "SetDrawTarget: the engine has not started"},
        {[] { return CreateDrawablePicture(8, 8); }, "CreateDrawablePicture: the engine has not started"},
        {[] { return PresentFrame(); }, "PresentFrame: the engine has not started"},
    });
}

TEST_F(GraphicsErrorTextTest, AfterStartUp)
{
    Start(32);
    // Made from an image rather than by CreateDrawablePicture, so SetDrawTarget must reject it.
    // Its 16 x 16 size also appears in the DerivePicture text: corner x 16 is past the last
    // column, 15.
    const int picture = MakePicture(16, 16, false, [](int, int) { return 0xFF20C040u; });
    ASSERT_NE(picture, -1);
    // The entries run in order, and the last one, FillPicture with -7, leaves the text that the
    // check after the successful draw expects.
    ExpectEachFailsSaying({
        {[] { return LoadPictureFile(nullptr, 0); }, "LoadPictureFile: no path given"},
        {[] { return PreparePictureFile(nullptr); }, "PreparePictureFile: no path given"},
        {[] { return DrawPicture(0, 0, 12345, kTransparent); }, "DrawPicture: invalid picture handle 12345"},
        {[picture] { return DrawPictureStretched(0, 0, 0, 10, picture, kOpaque); },
         "DrawPictureStretched: the rectangle has no width or no height"},
        {[] { return DrawPictureRotated(5, 5, 0, 0, 1.0, 0.5, -1, kOpaque, kNoMirror); },
         "DrawPictureRotated: invalid picture handle -1"},
        {[] { return DrawPictureRegion(0, 0, 0, 0, 4, 4, 99, kOpaque, kMirror); },
         "DrawPictureRegion: invalid picture handle 99"},
        {[] { return DrawPictureQuad(0, 0, 4, 0, 4, 4, 0, 4, 99, kOpaque); }, "DrawPictureQuad: invalid picture handle 99"},
        {[] { return SetDrawTarget(777); }, "SetDrawTarget: 777 is neither a screen nor a drawable picture's handle"},
        {[picture] { return SetDrawTarget(picture); },
         "SetDrawTarget: " + std::to_string(picture) + " is neither a screen nor a drawable picture's handle"},
        {[] { return ChooseBlendMode(16, 255); }, "ChooseBlendMode: mode 16 is not 0..15"},
        {[] { return SetFilterMode(3); }, "SetFilterMode: mode 3 is not 0..2"},
        {[] { return SetScreenScaling(-1); }, "SetScreenScaling: scaling -1 is not 0..2"},
        {[] { return SelectScreenMode(0, 480, 32, 60); }, "SelectScreenMode: size 0 x 480 is not 1 x 1 or more"},
        {[] { return SelectScreenMode(640, 480, 24, 60); }, "SelectScreenMode: 24 colour bits are not 16 or 32 (or 8)"},
        {[] { return CreateDrawablePicture(0, 5); }, "CreateDrawablePicture: size 0 x 5 is not 1 x 1 or more"},
        {[] { return CreateEmptyPicture(5, -1); }, "CreateEmptyPicture: size 5 x -1 is not 1 x 1 or more"},
        {[picture] { return DerivePicture(16, 0, 4, 4, picture); },
         "DerivePicture: corner 16, 0 lies outside the 16 x 16 picture"},
        {[picture] { return DerivePicture(0, 0, 0, 4, picture); }, "DerivePicture: size 0 x 4 is not 1 x 1 or more"},
        {[] { return DerivePicture(0, 0, 4, 4, 5); }, "DerivePicture: invalid picture handle 5"},
        {[] { return GetPictureSize(5, nullptr, nullptr); }, "GetPictureSize: invalid picture handle 5"},
        {[] { return DeletePicture(-1); }, "DeletePicture: invalid picture handle -1"},
        {[] { return SetDeleteNotify(8, nullptr); }, "SetDeleteNotify: invalid picture handle 8"},
        {[] { return FillPicture(-7, 0, 0, 0, 0); }, "FillPicture: invalid picture handle -7"},
    });
    // A call that works leaves the text as it was.
    EXPECT_EQ(DrawPicture(0, 0, picture, kTransparent), 0);
    // The successful DrawPicture must not overwrite the text left by the last failing call.
    EXPECT_STREQ(GetLastErrorText(), "FillPicture: invalid picture handle -7");
}

} // namespace
