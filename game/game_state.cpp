// The game's global state.
#include "game_state.h"

int in_game = 0;
int continue_screen = 0;
int stage = 0;
int scroll_y = 0;
int stage_timer = 0;
int deco_y_a = 0;
int deco_y_b = 0;
int pause_latch = 0;
int best_score = 0;
int player_x = 0;
int player_y = 0;
