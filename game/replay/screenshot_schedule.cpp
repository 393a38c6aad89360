/*
 * Keeps screenshot names filed under pass numbers; TakeScheduledScreenshots, given a pass, saves
 * every name filed under it through SaveGameScreenshot, which builds the file's place with
 * PlayerFilePath and reports a failed save on standard error and as a notice.
 */
#include "replay/screenshot_schedule.h"

#include "game_folders.h"
#include "screens/notice_overlay.h"

#include <korvex/graphics.h>

#include <korvex/core.h>

#include <cstdio>
#include <map>

namespace {

// A multimap, so several shots may share one pass; the shown code never removes an entry.
std::multimap<long long, std::string> scheduled;

} // namespace

void ScheduleScreenshot(long long frame, const std::string& path) { scheduled.emplace(frame, path); }

void TakeScheduledScreenshots(long long frame)
{
    const auto [first, last] = scheduled.equal_range(frame);
    for (auto it = first; it != last; ++it) SaveGameScreenshot(it->second);
}

void SaveGameScreenshot(const std::string& name)
{
    if (SaveScreenshot(PlayerFilePath(name).c_str()) == 0) return;
    std::fprintf(stderr, "vellantor: %s\n", GetLastErrorText());
    ShowNotice(NoticeKind::ScreenshotNotSaved, GetLastErrorText());
}
