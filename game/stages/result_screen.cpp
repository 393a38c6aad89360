// The result screen. Every line is drawn on every frame while its condition holds;
// its points are added on the first such frame only.
#include "stages/result_screen.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/text.h>
#include "shared_rules.h"
#include "stages/stage_script.h"
#include "text/strings.h"

#include <cstdio>

namespace {

constexpr int kPortraitY = 60;
constexpr int kWordY = 80;
constexpr int kNoLossInStageBonus = 800;
constexpr int kAllDestroyedBonus = 1000;
constexpr int kPacifistBonus = 3000;
constexpr int kAllGunsBonus = 1000;

void AddBonusOnce(int* given, int points)
{
    // The flag is game state that outlives the frame, so calling this on every drawn frame pays
    // the points only on the first.
    if (*given != 0) return;
    AddScore(points);
    *given = 1;
}

void AddLine(ResultLines* lines, int x, int y, const char* text)
{
    // TallyResult adds at most five lines (kills, the two no-loss bonuses, one force bonus, the
    // guns bonus), which line[5] holds.
    ResultLine& line = lines->line[lines->count++];
    line.x = x;
    line.y = y;
    // The text goes through %s so that it is copied rather than read as a format, cut to 63
    // characters plus the terminator.
    std::snprintf(line.text, sizeof line.text, "%s", text);
}

void ShowBonus(ResultLines* lines, int y, const char* text, int* given, int points)
{
    AddLine(lines, 30, y, Localized(text));
    AddBonusOnce(given, points);
}

void ShowForceBonus(ResultLines* lines, const StageScript& script)
{
    // Both bonuses share bonus_given_c, so only one of them is paid until that flag is cleared.
    if (kills > script.allDestroyedAbove)
        ShowBonus(lines, 300, "敵部隊全滅　　　　　+1000点", &bonus_given_c, kAllDestroyedBonus);
    else if (kills == 0)
        ShowBonus(lines, 300, "平和主義者　　　　　+3000点", &bonus_given_c, kPacifistBonus);
}

} // namespace

ResultLines TallyResult(const StageScript& script)
{
    ResultLines lines{};
    char killsLine[sizeof lines.line[0].text];
    // kills + 1 counts the boss: in stage 1, 28 kills show as 29 / 29 and, being above
    // allDestroyedAbove 27, also earn 1000 points.
    std::snprintf(killsLine, sizeof killsLine, Localized(script.killsFormat), kills + 1);
    AddLine(&lines, 40, 160, killsLine);
    if (lost_life_in_game == 0)
        ShowBonus(&lines, 200, script.noLossSoFarLine, &bonus_given_a, script.noLossSoFarBonus);
    if (lost_life_in_stage == 0)
        ShowBonus(&lines, 250, "被撃墜なし　　　　　+ 800点", &bonus_given_b, kNoLossInStageBonus);
    ShowForceBonus(&lines, script);
    // A zero allGunsDestroyedAt turns this bonus off for the stage.
    if (script.allGunsDestroyedAt != 0 && ground_kills == script.allGunsDestroyedAt)
        ShowBonus(&lines, 350, "全砲塔破壊　　　　　+1000点", &bonus_given_d, kAllGunsBonus);
    return lines;
}

void DrawResultScreen(const StageScript& script)
{
    DrawPicture(script.resultPortraitX, kPortraitY, *script.portrait, 1);
    DrawTextWithDefaultFont(script.resultWordX, kWordY, Localized(script.resultWord), 255, 0);
    const uint32_t red = GetColorCode(200, 10, 10);
    // The tally runs on every frame, so the once-only flags are what keep the score from growing
    // frame by frame.
    const ResultLines lines = TallyResult(script);
    for (int i = 0; i < lines.count; ++i) {
        const ResultLine& line = lines.line[i];
        DrawFormattedTextWithFont(line.x, line.y, red, game_font, "%s", line.text);
    }
}
