// The player's fighter. Movement is 5 pixels per direction per frame; bullets fly 16
// pixels up per frame from the fighter's centre; a hit plays an explosion, keeps the
// fighter away for a while and brings it back blinking at its start position.
#include "player/player.h"

#include "assets.h"
#include "frame_input.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/input.h>
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

constexpr int kStep = 5;
constexpr int kShotStep = 16;
constexpr int kMaxX = 576;
constexpr int kMaxY = 416;
constexpr int kStartX = 288;
constexpr int kStartY = 400;
constexpr int kFireAllowedAboveScroll = 10;
constexpr int kHoldRepeat = 5;       // a held fire input fires again once fire_hold passes this
constexpr int kExplosionEnd = 79;    // no fire until the explosion and the pause after it are over
constexpr int kContinueAt = 80;      // frames after the last life's hit to the continue question
constexpr int kRespawnAt = 59;
constexpr int kBlinkFrom = 80;
constexpr int kBlinkUntil = 200;

bool Held(int pad, int padBits, int keyCode) { return (pad & padBits) != 0 || GameKeyDown(keyCode) == 1; }

// The stage music stops with the game: stage 4's looping sound and any tune.
void ReturnToTitle()
{
    in_game = 0;
    StopEffect(bio_sunshine_snd);
    StopTune();
}

void MovePlayer(int pad)
{
    if (Held(pad, kPadUp, kKeyUp)) player_y -= kStep;
    if (Held(pad, kPadDown, kKeyDown)) player_y += kStep;
    if (Held(pad, kPadLeft, kKeyLeft)) player_x -= kStep;
    if (Held(pad, kPadRight, kKeyRight)) player_x += kStep;
}

void FireShot()
{
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 0) continue;
        shot_active[i] = 1;
        shot_x[i] = zero_w / 2 + player_x - 10;
        shot_y[i] = zero_h / 2 + player_y;
        return;
    }
}

// Tapping fires once per press, holding every 7 frames, rapid fire every frame.
void UpdateFire(int pad)
{
    const bool fireHeld = (pad & (kPadButton1 | kPadButton2)) != 0 || GameKeyDown(kKeyZ) != 0;
    if (!fireHeld || scroll_y <= kFireAllowedAboveScroll) {
        fire_hold = 0;
        fire_latch = 0;
        return;
    }
    if (fire_latch == 0) FireShot();
    if (rapid_fire == 0) fire_latch = 1;
    if (fire_hold++ > kHoldRepeat) {
        fire_hold = 0;
        fire_latch = 0;
    }
}

int Clamp(int value, int high) { return value < 0 ? 0 : (value > high ? high : value); }

void DrawShot(int i) { DrawPicture(shot_x[i], shot_y[i], shot_pic, 1); }

// A bullet that leaves the top is removed but still drawn this frame.
void MoveShots()
{
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 1) continue;
        shot_y[i] -= kShotStep;
        if (shot_y[i] < 0) shot_active[i] = 0;
        DrawShot(i);
    }
}

void CountDownLostLife()
{
    if (player_down != 1) return;
    if (++down_timer == 1) {
        lost_life_in_stage = 1;
        lost_life_in_game = 1;
        continue_choice = 0;
        PlayEffect(tm2r_bom31_b_snd);
        --lives;
    }
    if (down_timer == kContinueAt && lives == -1) continue_screen = 1;
}

// Explosion frames at 1..9, 11..19 and 21..29; nothing at 10 and 20.
void DrawPlayerExplosion(int t)
{
    int sourceX = -1;
    if (t < 10) sourceX = 0;
    else if (t >= 11 && t <= 19) sourceX = 70;
    else if (t >= 21 && t <= 29) sourceX = 150;
    if (sourceX >= 0) DrawSmallExplosionFrame(player_x, player_y, sourceX);
}

void DrawDownPlayer(int t)
{
    DrawPlayerExplosion(t);
    if (t == kRespawnAt) {
        player_x = kStartX;
        player_y = kStartY;
        return;
    }
    if (t > kBlinkFrom && t % 2 == 0) DrawPicture(player_x, player_y, zero_pic, 1);
    if (t > kBlinkUntil) player_down = 0;
}

} // namespace

void UpdatePlayer()
{
    const int pad = GamePadState();
    if (GameKeyDown(kKeyR) == 1) ReturnToTitle();
    MovePlayer(pad);
    UpdateFire(pad);
    if (down_timer >= 1 && down_timer <= kExplosionEnd) fire_latch = 1;
    player_x = Clamp(player_x, kMaxX);
    player_y = Clamp(player_y, kMaxY);
    MoveShots();
    CountDownLostLife();
}

void DrawPlayer()
{
    if (player_down == 0) {
        down_timer = 0;
        DrawPicture(player_x, player_y, zero_pic, 1);
    } else {
        DrawDownPlayer(down_timer);
    }
    for (int i = 0; i < kShotCount; ++i)
        if (shot_active[i] == 1) DrawShot(i);
}

void ResetPlayerForNewGame()
{
    player_x = kStartX;
    player_y = kStartY;
    down_timer = 0;
    player_down = 0;
    for (int i = 0; i < kShotCount; ++i) shot_active[i] = shot_x[i] = shot_y[i] = 0;
}
