// The replay list: drawn over the title's background in the game's font, a row a game,
// the chosen row highlighted; Up and Down (or the pad) choose, Z, Space, Return or pad
// button 1 plays.
#include "screens/replay_list_screen.h"

#include "assets.h"
#include "frame_loop.h"
#include "game_state.h"
#include "replay/game_recorder.h"
#include "replay/replay_playback.h"
#include "replay/replay_store.h"
#include "text/strings.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the replay list as its own blocking loop. RunReplayListScreen loads the entries and creates
// a row font. RunList then draws and presents frames and reads input until a choice other than
// Stay comes. After that, the chosen replay is played or the list is left. The list state lives in
// the file-level screen, which is reset before and after each run, so neither the entries nor the
// font handle outlive it. As an options row, the list only runs while no game is in progress.
constexpr int kEndingStage = 6;
constexpr int kRowFontSize = 16;
constexpr int kFirstRowY = 72;
constexpr int kRowHeight = 18;
constexpr int kRowX = 40;
constexpr int kDimmedLevel = 40;

// Stay keeps the loop going; Closed comes from the message pump, and it is checked before any key
// is read.
enum class ListChoice { Stay, Back, Play, Closed };

struct ListScreen {
    std::vector<ReplayEntry> entries;
    int chosen = 0;
    // A font handle created at the start of each run and deleted at its end; it is -1 until
    // created.
    int rowFont = -1;
};

ListScreen screen;

// "2026-12-15 01:33" of "2026-12-15 01:33:12".
std::string ShortDate(const std::string& played) { return played.substr(0, 16); }

void DrawRow(int index)
{
    const ReplayEntry& entry = screen.entries[size_t(index)];
    const int y = kFirstRowY + index * kRowHeight;
    const bool chosen = index == screen.chosen;
    // The highlight box is mirrored across the 640-pixel width: it runs from kRowX - 8 = 32 to 640
    // - 40 + 8 = 608.
    if (chosen) DrawBox(kRowX - 8, y - 1, 640 - kRowX + 8, y + kRowHeight - 1, GetColorCode(40, 60, 140), 1);
    // The best game is drawn in gold and is also marked at x 560.
    const uint32_t colour = entry.best ? GetColorCode(255, 220, 0) : GetColorCode(255, 255, 255);
    // A stage at or beyond kEndingStage selects the format without a stage number; the stage
    // argument is still passed, and that format leaves it unused.
    const char* format = entry.header.stage >= kEndingStage ? Localized("%s　　得点%8d　　エンディング")
                                                            : Localized("%s　　得点%8d　　ステージ%d");
    DrawFormattedTextWithFont(kRowX, y, colour, screen.rowFont, format, ShortDate(entry.header.played).c_str(),
                              entry.header.score, entry.header.stage);
    if (entry.best) DrawTextWithFont(560, y, Localized("ベスト"), colour, screen.rowFont, 0);
}

void DrawList()
{
    // The title background is drawn at brightness 40 of 255, so the text over it stands out. The
    // brightness is put back to full before the text is drawn.
    SetBrightness(kDimmedLevel, kDimmedLevel, kDimmedLevel);
    DrawPicture(0, 0, haikei1_pic, 0);
    SetBrightness(255, 255, 255);
    DrawTextWithFont(kRowX, 24, Localized("リプレイ"), GetColorCode(255, 255, 255), game_font, 0);
    if (screen.entries.empty())
        DrawTextWithFont(kRowX, kFirstRowY, Localized("リプレイはまだありません"), GetColorCode(255, 255, 255),
                         screen.rowFont, 0);
    for (int i = 0; i < int(screen.entries.size()); ++i) DrawRow(i);
    DrawTextWithFont(kRowX, 448, Localized("↑↓：選択　Ｚ：再生　Ｅｓｃ：戻る"), GetColorCode(200, 200, 200),
                     screen.rowFont, 0);
}

// A key counts when IsKeyPressed returns 1 or when any of padBits is set for pad 1; passing 0 as
// padBits makes the check keyboard only.
bool Pressed(int key, int padBits) { return IsKeyPressed(key) == 1 || (GetPadPressed(1) & padBits) != 0; }

ListChoice ReadChoice()
{
    const int rows = int(screen.entries.size());
    // Moves stop at the ends instead of wrapping, so with no rows chosen stays 0.
    if (Pressed(kKeyUp, kPadUp) && screen.chosen > 0) --screen.chosen;
    if (Pressed(kKeyDown, kPadDown) && screen.chosen + 1 < rows) ++screen.chosen;
    // Back is checked before play, so a frame with both kinds of key leaves the list.
    if (Pressed(kKeyEscape, kPadButton2) || Pressed(kKeyF2, 0) || Pressed(kKeyX, 0)) return ListChoice::Back;
    const bool play = Pressed(kKeyZ, kPadButton1) || Pressed(kKeySpace, 0) || Pressed(kKeyReturn, 0) ||
                      Pressed(kKeyNumPadEnter, 0);
    // Play is ignored on an empty list, so entries[chosen] is only read when a row exists.
    return play && rows > 0 ? ListChoice::Play : ListChoice::Stay;
}

ListChoice RunList()
{
    // Each pass draws and presents before pumping messages and reading keys, so the list is on
    // screen before any input is taken.
    for (;;) {
        ClearTargetScreen();
        DrawList();
        SaveScreenshotOnF12();
        PresentFrame();
        if (PumpMessages() < 0) return ListChoice::Closed;
        const ListChoice choice = ReadChoice();
        if (choice != ListChoice::Stay) return choice;
    }
}

} // namespace

bool ReplayListAvailable() { return IsRecordingGames(); }

void DrawReplayListCaption()
{
    // At the right, above the title picture's start caption.
    const char* caption = Localized("Ｆ２：リプレイ");
    DrawTextWithFont(632 - GetTextWidthWithFont(caption, game_font), 392, caption, GetColorCode(255, 255, 255),
                     game_font, 0);
}

int RunReplayListScreen()
{
    // While the list is unavailable, the function returns 0 at once without loading anything.
    if (!ReplayListAvailable()) return 0;
    // Starting from a fresh ListScreen puts chosen back to 0 on every visit.
    screen = ListScreen{};
    screen.entries = ListReplays(RecordedGamesFolder());
    screen.rowFont = CreateFontToHandle(nullptr, kRowFontSize, 5);
    const ListChoice choice = RunList();
    // A negative result from PlayRecordedGame counts the same as a closed window: the wait is
    // skipped and -1 is returned.
    const bool closed = choice == ListChoice::Closed ||
                        (choice == ListChoice::Play && PlayRecordedGame(screen.entries[size_t(screen.chosen)].path) < 0);
    // A key still held when the title comes back would start a game there.
    const int released = closed ? 0 : WaitUntilInputReleased(DrawList);
    // The font is deleted before screen is reset, because the reset would lose its handle.
    DeleteFontHandle(screen.rowFont);
    screen = ListScreen{};
    // Returns -1 when the window closed, when playback returned a negative value, or when the wait
    // for release did; otherwise 0.
    return closed || released < 0 ? -1 : 0;
}

namespace {

bool RunReplayListRow()
{
    // Only runs on the title (in_game == 0). Returning false ends this row's screen, so the
    // options come back afterwards.
    if (in_game == 0) RunReplayListScreen();
    return false;
}

} // namespace

// There is no open function, because RunReplayListRow does all the setup and runs the whole list
// in one call.
const MenuScreen kReplayListScreen = {nullptr, RunReplayListRow};
