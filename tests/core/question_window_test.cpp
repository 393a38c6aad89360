// The start-up question where no message box can be shown: it is asked in a window of
// its own and answered by keys, a click or the close box.
#include <korvex/core.h>
#include "platform/platform_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::vector<uint32_t>> frames;

void RecordFrame(const uint32_t* pixels, int width, int height)
{
    frames.emplace_back(pixels, pixels + size_t(width) * size_t(height));
}

class QuestionWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        PlatformRefuseMessageBox(true);
        PlatformObserveQuestionFrames(RecordFrame);
        frames.clear();
    }
    void TearDown() override
    {
        PlatformObserveQuestionFrames(nullptr);
        PlatformRefuseMessageBox(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    static void PushKey(SDL_Scancode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }
};

struct AnswerCase {
    std::vector<SDL_Scancode> keys; // none: the close box
    int answer;
};

TEST_F(QuestionWindowTest, KeysAndTheCloseBoxAnswer)
{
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
        for (SDL_Scancode key : c.keys) PushKey(key);
        if (c.keys.empty()) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        EXPECT_EQ(EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？"), c.answer)
            << c.keys.size() << " keys";
    }
}

TEST_F(QuestionWindowTest, ShowsTheTextAndMovesTheChoiceWithTheArrows)
{
    PushKey(SDL_SCANCODE_LEFT);
    PushKey(SDL_SCANCODE_RETURN);
    ASSERT_EQ(EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？"), 1);
    ASSERT_GE(frames.size(), 2u);
    const auto at = [](const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y * 480 + x)]; };
    const uint32_t selected = 0xFF3060C0u, plain = 0xFFD8D8D8u;
    EXPECT_EQ(at(frames.front(), 102, 98), plain) << "No is the default";
    EXPECT_EQ(at(frames.front(), 262, 98), selected);
    EXPECT_EQ(at(frames.back(), 102, 98), selected);
    EXPECT_EQ(at(frames.back(), 262, 98), plain);
    int ink = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 0; x < 480; ++x) ink += (at(frames.front(), x, y) & 0xFF) < 0x80;
    EXPECT_GT(ink, 300) << "the question's text is drawn";
}

} // namespace
