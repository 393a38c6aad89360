// Notices: short lines in the bottom-right corner of the screen, in the game's
// language, for what the player changed (a volume, the mute, the scaling, full
// screen) and for what the game could not do (a score or screenshot not saved, a
// missing font or SoundFont, no audio device, a copy already running); and a small
// mute sign while the sound is muted. They are drawn over the frame and never touch
// anything the game's logic or its trace reads.
#pragma once

#include <string>

enum class NoticeKind {
    // Changes, shown for about a second; a newer change takes the place of an older one.
    MusicVolume,
    EffectsVolume,
    Muted,
    Unmuted,
    Scaling,
    FullScreen,
    Window,
    // Losses, shown for about five seconds, one under the other.
    ScoreNotSaved,
    ScreenshotNotSaved,
    FontMissing,
    SoundFontMissing,
    NoAudioDevice,
    AlreadyRunning,
};

// Shows a notice from the next frame drawn on. `detail` is shown after a change's text
// (a volume's number, the scaling's name) and on the line under a loss's (why, or what
// is used instead); it is cut to the screen's width. On the main thread; a notice
// given before start-up is shown once frames are drawn.
void ShowNotice(NoticeKind kind, const std::string& detail = {});

// Once per displayed frame, after the frame's own draws: the notices still showing,
// each counting its frames down, and the mute sign when `muted`.
void DrawNotices(bool muted);

// The notices still to be shown, oldest first, one a line: a change's line, a loss's
// text and " / " and its detail (for the tests).
std::string DescribeNotices();
// Forgets every notice (a new run in the same process).
void ClearNotices();
