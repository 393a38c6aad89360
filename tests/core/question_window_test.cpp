// The start-up question where no message box can be shown, the question with a "don't
// ask again" box and the notice: each is asked in a window of the engine's own and
// answered by keys, a click or the close box.
#include <korvex/core.h>
#include "platform/platform_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Every frame the question window draws. SetUp clears it, and the tests read the first entry as
// the window before any key and the last as the window after the keys.
std::vector<std::vector<uint32_t>> frames;

void RecordFrame(const uint32_t* pixels, int width, int height)
{
    // Copies width × height pixels in rows, which the tests index as y × 480 + x for a window 480
    // wide.
    frames.emplace_back(pixels, pixels + size_t(width) * size_t(height));
}

class QuestionWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The flush drops events left from earlier tests, so only this test's pushed keys reach
        // the window.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // With the message box refused, the question goes to the engine's own window, and the
        // observer hands each drawn frame to RecordFrame.
        PlatformRefuseMessageBox(true);
        PlatformObserveQuestionFrames(RecordFrame);
        frames.clear();
    }
    void TearDown() override
    {
        // Both hooks are reset, so later tests, the headless one among them, run with neither.
        PlatformObserveQuestionFrames(nullptr);
        PlatformRefuseMessageBox(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    static void PushKey(SDL_Scancode key)
    {
        // Only the scancode is set. The events are queued before the question is asked, so the
        // window finds them waiting.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }
    // The keys, or the close box when there are none.
    static void PushKeysOrClose(const std::vector<SDL_Scancode>& keys)
    {
        // An empty list pushes SDL_QUIT instead, which stands for the close box.
        for (SDL_Scancode key : keys) PushKey(key);
        if (!keys.empty()) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

struct AnswerCase {
    std::vector<SDL_Scancode> keys; // none: the close box
    int answer;
};

TEST_F(QuestionWindowTest, KeysAndTheCloseBoxAnswer)
{
    // Return alone answers 0 because No is the default. Left moves to Yes, two Tabs come back to
    // No, and the close box answers 0 like Escape.
    const AnswerCase cases[] = {
        {{SDL_SCANCODE_Y}, 1},
        {{SDL_SCANCODE_N}, 0},
        {{SDL_SCANCODE_ESCAPE}, 0},
        {{SDL_SCANCODE_RETURN}, 0},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN}, 1},
        {{SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_KP_ENTER}, 0},
        {{}, 0},
    };
    for (const AnswerCase& c : cases) {
        PushKeysOrClose(c.keys);
        EXPECT_EQ(EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？"), c.answer)
            << c.keys.size() << " keys";
    }
}

TEST_F(QuestionWindowTest, ShowsTheTextAndMovesTheChoiceWithTheArrows)
{
    PushKey(SDL_SCANCODE_LEFT);
    PushKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？"), 1);
    // The first frame is drawn before any key and the last after Left.
    ASSERT_GE(frames.size(), 2u);
    const auto at = [](const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y * 480 + x)]; };
    // The points at x 102 and 262, y 98, lie in the Yes and No buttons, whose fill shows which one
    // is selected.
    const uint32_t selected = 0xFF3060C0u, plain = 0xFFD8D8D8u;
    EXPECT_EQ(at(frames.front(), 102, 98), plain) << "No is the default";
    EXPECT_EQ(at(frames.front(), 262, 98), selected);
    EXPECT_EQ(at(frames.back(), 102, 98), selected);
    EXPECT_EQ(at(frames.back(), 262, 98), plain);
    int ink = 0;
    // Counts pixels whose low byte is below 0x80 in rows 20 to 79, where the question's text is
    // drawn.
    for (int y = 20; y < 80; ++y)
        for (int x = 0; x < 480; ++x) ink += (at(frames.front(), x, y) & 0xFF) < 0x80;
    EXPECT_GT(ink, 300) << "the question's text is drawn";
}

struct RememberCase {
    std::vector<SDL_Scancode> keys; // none: the close box
    int answer;
    int remembered;
};

TEST_F(QuestionWindowTest, TheDontAskAgainBoxIsTickedFromTheKeyboard)
{
    // D flips the tick, so two Ds clear it, and Escape or the close box answer 0 with no tick.
    // Right, Tab or Down move focus to the box, where Return or Space ticks it. Left, Tab or Up
    // move back to the answers.
    const RememberCase cases[] = {
        {{SDL_SCANCODE_Y}, 1, 0},
        {{SDL_SCANCODE_D, SDL_SCANCODE_Y}, 1, 1},
        {{SDL_SCANCODE_D, SDL_SCANCODE_D, SDL_SCANCODE_N}, 0, 0},
        {{SDL_SCANCODE_RETURN}, 0, 0},
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN}, 0, 1},
        {{SDL_SCANCODE_TAB, SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}, 1, 1},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_KP_ENTER}, 1, 1},
        {{SDL_SCANCODE_D, SDL_SCANCODE_ESCAPE}, 0, 0},
        {{}, 0, 0},
    };
    for (const RememberCase& c : cases) {
        PushKeysOrClose(c.keys);
        // Starting at -1 shows that the call writes 0 when the box is left clear, not only 1 when
        // it is ticked.
        int remembered = -1;
        EXPECT_EQ(EngineAskYesNoInWindow("Full screen", "Play in full screen?", "Yes", "No", "Don't ask again", &remembered),
                  c.answer)
            << c.keys.size() << " keys";
        EXPECT_EQ(remembered, c.remembered) << c.keys.size() << " keys";
    }
}

TEST_F(QuestionWindowTest, TheBoxIsDrawnUnderTheAnswersAndShowsItsTick)
{
    const auto ask = [] {
        // A null remember pointer is accepted, and the box is still drawn and toggled.
        return EngineAskYesNoInWindow("Full screen", "Play in full screen?", "Yes", "No", "Don't ask again", nullptr);
    };
    const auto at = [](const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y * 480 + x)]; };
    const auto inkInRow = [&](const std::vector<uint32_t>& frame) {
        int ink = 0;
        // Rows 148 to 179 are the box's row under the answers, and its black pixels increase once
        // the tick is drawn.
        for (int y = 148; y < 180; ++y)
            for (int x = 60; x < 420; ++x) ink += at(frame, x, y) == 0xFF000000u;
        return ink;
    };
    PushKey(SDL_SCANCODE_D);
    PushKey(SDL_SCANCODE_N);
    ASSERT_EQ(ask(), 0);
    ASSERT_GE(frames.size(), 2u);
    ASSERT_EQ(frames.front().size(), 480u * 200u) << "the window grows by the box's row";
    EXPECT_GT(inkInRow(frames.back()), inkInRow(frames.front()) + 20) << "D ticks the box";

    frames.clear();
    PushKey(SDL_SCANCODE_TAB);
    PushKey(SDL_SCANCODE_N);
    ASSERT_EQ(ask(), 0);
    ASSERT_GE(frames.size(), 2u);
    const uint32_t selected = 0xFF3060C0u;
    // Focus shows as the selected fill. After Tab, the box's corner at (62, 150) turns from
    // 0xFFF0F0F0 to that fill and No loses it.
    EXPECT_EQ(at(frames.front(), 262, 98), selected) << "No is the default";
    EXPECT_EQ(at(frames.front(), 62, 150), 0xFFF0F0F0u);
    EXPECT_EQ(at(frames.back(), 62, 150), selected) << "Tab moves to the box";
    EXPECT_EQ(at(frames.back(), 262, 98), 0xFFD8D8D8u);
}

TEST_F(QuestionWindowTest, TheNoticeHasOneButtonThatEveryKeyOfItCloses)
{
    // Return, Space, Escape, Tab then Return, and the close box each close the notice with 0.
    const std::vector<SDL_Scancode> closers[] = {{SDL_SCANCODE_RETURN}, {SDL_SCANCODE_SPACE}, {SDL_SCANCODE_ESCAPE},
                                                 {SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN}, {}};
    for (const auto& keys : closers) {
        frames.clear();
        PushKeysOrClose(keys);
        EXPECT_EQ(EngineShowNotice("Vellantor", "Vellantor is already running", nullptr), 0) << keys.size() << " keys";
    }
    // Frames are cleared for each case, so these come from the close-box case. They show a window
    // 480 × 160 with one highlighted button at x 182 and plain background at x 102.
    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.front().size(), 480u * 160u);
    const auto at = [](const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y * 480 + x)]; };
    EXPECT_EQ(at(frames.front(), 182, 98), 0xFF3060C0u) << "the one button, centred and highlighted";
    EXPECT_EQ(at(frames.front(), 102, 98), 0xFFF0F0F0u);
}

// Runs without the fixture and without SDL video. Both calls fail with -1 and an error text
// instead of waiting, and remembered is still set to 0.
TEST(QuestionWindowHeadlessTest, NothingIsAskedWhereNoWindowCanBeSeen)
{
    int remembered = -1;
    ClearLastErrorText();
    EXPECT_EQ(EngineAskYesNoInWindow("Full screen", "Play in full screen?", "Yes", "No", "Don't ask again", &remembered), -1);
    EXPECT_EQ(remembered, 0);
    EXPECT_STREQ(GetLastErrorText(), "EngineAskYesNoInWindow: no question can be shown on this desktop");
    EXPECT_EQ(EngineShowNotice("Vellantor", "Vellantor is already running"), -1);
    EXPECT_STREQ(GetLastErrorText(), "EngineShowNotice: no notice can be shown on this desktop");
}

} // namespace
