// The game's global state: plain integers, zero at program load.
#pragma once

extern int in_game;
extern int continue_screen;
extern int stage;
extern int scroll_y;
extern int stage_timer;
extern int deco_y_a;
extern int deco_y_b;
extern int pause_latch;
extern int best_score;
extern int player_x;
extern int player_y;
