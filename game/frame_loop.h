// The frame loop: one pass per displayed frame until the window closes or Escape is
// held (or a frame limit is reached).
#pragma once

// maxFrames < 0: no limit.
void RunFrameLoop(long long maxFrames);
