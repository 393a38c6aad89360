// The present services the main window needs: the repaint of the last frame and the
// refresh that keeps drawing to the front screen visible.
#pragma once

// Shows the last frame again without pacing (window repaints).
int RepresentFrame();
// Keeps drawing to the front screen visible; called at the end of every message pump.
void RefreshFrontScreen();
