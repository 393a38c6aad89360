// The frame loop: one pass per displayed frame until the window closes or Escape is
// held (or a frame limit is reached).
#pragma once

// maxFrames < 0: no limit.
void RunFrameLoop(long long maxFrames);

// The pause toggles once per press, only while the stage has scrolled past 100, and
// never on the continue screen.
void UpdatePauseToggle(bool* paused);
