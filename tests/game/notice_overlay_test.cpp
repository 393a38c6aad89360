// The notices: the line each change of a setting shows in either language, how long
// changes and losses stay (counted in drawn frames), and where they and the mute sign
// are drawn.
#include "graphics/graphics_test_support.h"
#include "screens/notice_overlay.h"
#include "settings/player_settings.h"
#include "text/game_fonts.h"
#include "text/strings.h"

#include <gtest/gtest.h>

namespace {

class NoticeOverlayTest : public gfxtest::GraphicsTest {
protected:
    void SetUp() override
    {
        Start(32);
        CreateGameFonts();
        // Notices are global state, so any left by an earlier test are cleared first.
        ClearNotices();
        // Default settings in use and saved, written to a file in the test's folder.
        UseSettings(Settings(), Settings(), folder.file("settings.ini"));
    }
    void TearDown() override
    {
        ClearNotices();
        // Language is global and is put back to Japanese for the tests that follow.
        SetLanguage(Language::Japanese);
        DeleteGameFonts();
        GraphicsTest::TearDown();
    }
    // Draws `frames` frames of notices over a cleared screen.
    static void DrawFrames(int frames, bool muted)
    {
        for (int i = 0; i < frames; ++i) {
            // Clearing each frame leaves a read-back showing only the last frame. Every
            // DrawNotices call counts one frame of a notice's time.
            ClearTargetScreen();
            DrawNotices(muted);
        }
    }
};

TEST_F(NoticeOverlayTest, EachChangeShowsOneLineInTheGamesLanguageInPlaceOfTheLast)
{
    struct Case {
        Language language;
        void (*change)();
        const char* shown;
    } cases[] = {
        {Language::English, [] { ChangeMusicVolume(-10); }, "Music volume 90\n"},
        {Language::Japanese, [] { ChangeMusicVolume(-10); }, "音楽の音量 80\n"},
        {Language::English, [] { ChangeEffectsVolume(-30); }, "Effects volume 70\n"},
        {Language::English, ToggleMute, "Muted\n"},
        {Language::Japanese, ToggleMute, "消音解除\n"},
        {Language::English, [] { ChooseScaling(Scaling::Sharp); }, "Scaling: Sharp\n"},
        {Language::Japanese, [] { ChooseScaling(Scaling::WholeMultiples); }, "拡大表示：整数倍\n"},
    };
    // The cases share state. The second lowers music from the first's 90 to 80, and the Japanese
    // mute case toggles back the mute set before it, so it shows the unmute line.
    for (const Case& c : cases) {
        SetLanguage(c.language);
        c.change();
        EXPECT_EQ(DescribeNotices(), c.shown);
    }
}

TEST_F(NoticeOverlayTest, ChangesStayASecondAndLossesFiveOneUnderTheOther)
{
    SetLanguage(Language::English);
    // Three notices are shown together, one line each, in the order they came.
    ShowNotice(NoticeKind::ScoreNotSaved, "/x/score.txt cannot be written");
    ShowNotice(NoticeKind::MusicVolume, "40");
    ShowNotice(NoticeKind::ScreenshotNotSaved);
    const std::string all = "Best score not saved / /x/score.txt cannot be written\nMusic volume 40\n"
                            "Screenshot not saved\n";
    EXPECT_EQ(DescribeNotices(), all);
    DrawFrames(59, false);
    EXPECT_EQ(DescribeNotices(), all);
    // The 60th drawn frame removes the volume change and keeps the two losses.
    DrawFrames(1, false);
    EXPECT_EQ(DescribeNotices(), "Best score not saved / /x/score.txt cannot be written\nScreenshot not saved\n");
    DrawFrames(239, false);
    EXPECT_NE(DescribeNotices(), "");
    // Losses end on the 300th drawn frame: 60 + 240.
    DrawFrames(1, false);
    EXPECT_EQ(DescribeNotices(), "");
}

TEST_F(NoticeOverlayTest, DrawnInTheBottomRightCornerBesideTheMuteSign)
{
    ShowNotice(NoticeKind::EffectsVolume, "70");
    DrawFrames(1, true);
    std::vector<uint32_t> pixels = ReadBack();
    // The read-back is row-major at 640 pixels a row.
    const auto at = [&pixels](int x, int y) { return pixels[size_t(y) * 640 + size_t(x)]; };
    EXPECT_EQ(at(614, 460), Stored(0xFFFFFF)); // the loudspeaker
    EXPECT_EQ(at(320, 240), 0u);
    EXPECT_EQ(at(10, 470), 0u);
    EXPECT_NE(at(602, 472), 0u); // the notice's panel
    // After 61 drawn frames the notice panel is gone, but the loudspeaker stays while `muted` is
    // true.
    DrawFrames(60, true);
    pixels = ReadBack();
    EXPECT_EQ(at(602, 472), 0u);
    EXPECT_EQ(at(614, 460), Stored(0xFFFFFF));
    // An unmuted frame clears the loudspeaker.
    DrawFrames(1, false);
    pixels = ReadBack();
    EXPECT_EQ(at(614, 460), 0u);
}

} // namespace
