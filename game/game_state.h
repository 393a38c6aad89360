// The game's global state: plain 32-bit integers, zero at program load. Every
// procedure of the game reads and writes these directly.
#pragma once

// The frame loop and the screens around play.
extern int in_game;         // 0 on the title, 1 while a game runs
extern int continue_screen; // 1 while the continue question is shown
extern int stage;           // 1..5, 6 = ending and credits
extern int scroll_y;        // background scroll in pixels; gates pausing and firing
extern int stage_timer;     // frames since the current stage (or stage phase) began
extern int stage_phase;
extern int deco_y_a;        // background decoration positions
extern int deco_y_b;
extern int pause_latch;     // 1 while the pause input is still held after it toggled
extern int best_score;

// The player.
extern int player_x; // top-left corner of the fighter
extern int player_y;
extern int player_down; // 1 from the hit until the respawn blinking ends
extern int down_timer;  // frames since player_down was set
extern int lives;       // spare fighters; -1 means none left
extern int fire_latch;
extern int fire_hold;
extern int rapid_fire;

// Score and progress.
extern int score;
extern int kills;
extern int ground_kills;
extern int lost_life_in_game;
extern int lost_life_in_stage;
extern int no_continue;
extern int continue_choice; // 0 continue, 1 give up
extern int extend_1_given;
extern int extend_2_given;
extern int bonus_given_a;
extern int bonus_given_b;
extern int bonus_given_c;
extern int bonus_given_d;

// The player's bullets: 20 slots, free while shot_active is 0.
constexpr int kShotCount = 20;
extern int shot_active[kShotCount];
extern int shot_x[kShotCount]; // top-left corner of the bullet picture
extern int shot_y[kShotCount];
