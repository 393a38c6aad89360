// The frame loop: one pass per displayed frame until the window closes or Escape is
// held (or a frame limit is reached).
#pragma once

// maxFrames < 0: no limit.
void RunFrameLoop(long long maxFrames);
// One pass up to the present: the frame's input, the clear, the title or the game's
// draws, stage and updates, and the trace line. `paused` is the loop's pause flag.
void RunFramePass(long long frame, bool* paused);

// F12 saves the frame as screenshot-<date-time>.png in the folder the game was started
// in, once per press; it reads the real keyboard, also during a replay.
void SaveScreenshotOnF12();

// The pause toggles once per press, only while the stage has scrolled past 100, and
// never on the continue screen.
void UpdatePauseToggle(bool* paused);
