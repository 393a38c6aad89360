// The game's global state.
#include "game_state.h"

// Each of these starts at 0 when the program loads. The snapshot code reads and writes many of
// them through the trace's tables.
int in_game = 0;
int continue_screen = 0;
int stage = 0;
int scroll_y = 0;
int stage_timer = 0;
int stage_phase = 0;
int deco_y_a = 0;
int deco_y_b = 0;
int pause_latch = 0;
int best_score = 0;

int player_x = 0;
int player_y = 0;
int player_down = 0;
int down_timer = 0;
int lives = 0;
int fire_latch = 0;
int fire_hold = 0;
int rapid_fire = 0;

int score = 0;
int kills = 0;
int ground_kills = 0;
int lost_life_in_game = 0;
int lost_life_in_stage = 0;
int no_continue = 0;
int continue_choice = 0;
int extend_1_given = 0;
int extend_2_given = 0;
int bonus_given_a = 0;
int bonus_given_b = 0;
int bonus_given_c = 0;
int bonus_given_d = 0;

// Each shot array has exactly kShotCount slots; the snapshot code copies all three whole, in the
// same index order.
int shot_active[kShotCount] = {};
int shot_x[kShotCount] = {};
int shot_y[kShotCount] = {};
