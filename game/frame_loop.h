// The frame loop: one pass per displayed frame until the window closes or Escape is
// held (or a frame limit is reached).
#pragma once

// maxFrames < 0: no limit; it counts the game's frames (the trace's lines), not those
// of a screen over the frozen game.
void RunFrameLoop(long long maxFrames);

struct FrameLoopState {
    long long maxFrames = -1; // the game's frames to run; < 0: no limit
    long long frame = 0;      // the game's frames run so far: the next one's number
    bool paused = false;      // the pause flag
    bool escapeHeld = false;  // Escape still held since it closed a screen: no quit yet
};
// One displayed frame: a screen over the frozen game while one is open (the options),
// else one pass of the game; then the notices, F12, the setting keys, the present and
// the pump; last, the options key. False when the game ends: its last frame has run,
// the window closed, or Escape is held in the game.
bool RunDisplayedFrame(FrameLoopState* state);
// One pass up to the present: the frame's input, the clear, the title or the game's
// draws, stage and updates, and the trace line. `paused` is the loop's pause flag.
void RunFramePass(long long frame, bool* paused);

// F12 saves the frame as screenshot-<date-time>.png in the folder the game was started
// in, once per press; it reads the real keyboard, also during a replay.
void SaveScreenshotOnF12();

// The pause toggles once per press, only while the stage has scrolled past 100, and
// never on the continue screen.
void UpdatePauseToggle(bool* paused);
