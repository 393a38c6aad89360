#include "replay/screenshot_schedule.h"

#include "game_folders.h"

#include <korvex/graphics.h>

#include <map>

namespace {

std::multimap<long long, std::string> scheduled;

} // namespace

void ScheduleScreenshot(long long frame, const std::string& path) { scheduled.emplace(frame, path); }

void TakeScheduledScreenshots(long long frame)
{
    const auto [first, last] = scheduled.equal_range(frame);
    for (auto it = first; it != last; ++it) SaveScreenshot(PlayerFilePath(it->second).c_str());
}
