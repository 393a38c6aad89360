// Screenshots taken at chosen passes of the main loop, so that one run can picture
// every screen a replay shows (the docs' pictures are made this way).
#pragma once

#include <string>

// Saves the frame drawn in pass `frame` (from 0) as the PNG file `path`.
void ScheduleScreenshot(long long frame, const std::string& path);
// Saves the frame drawn so far as the PNG file `name` in the folder the game was
// started in; a shot that cannot be saved is said on standard error, with why.
void SaveGameScreenshot(const std::string& name);
// Once per pass, before the present: saves what is scheduled for this pass.
void TakeScheduledScreenshots(long long frame);
