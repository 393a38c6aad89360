// Rules the enemy aircraft and the ground units share beyond the rules of every
// object: hit boxes, armour, aiming, the quick explosion and arming a record.
#pragma once

#include "game_object.h"

// A box in screen pixels; the tests against it are strict.
struct HitBox {
    double left, right, top, bottom;
};

// The player's body as the large aircraft test it: from player_x + 10 to
// player_x + shot_w across and player_y to player_y + shot_h down, inside the box.
bool PlayerInside(const HitBox& box);
// Player bullet i lies inside the box.
bool ShotInside(int shot, const HitBox& box);
// The player's box (playerWidth x playerHeight at the player's position) overlaps the
// box reaching width across and height down from (x, y).
bool PlayerTouches(double x, double y, double width, double height, int playerWidth, int playerHeight);

// A player bullet hits armour: sparks, the bullet removed, one hit point off. True
// when the hit found hp at 0 or below and so destroys the target.
bool HitArmour(int& hp, int shot);

// Points a bullet at the player's centre from its start point (2 pixels into the
// bullet), with separate speeds across and down. With the centre exactly on the start
// point it goes straight down.
void AimAtPlayer(GameObject& bullet, double speedX, double speedY);

// The small frame (source x) a short explosion shows at clock t: 0 while t is below 3,
// 70 at 4..5, 150 at 7..8; -1 (none) at 3, 6 and from 9 on.
int QuickExplosionFrame(int t);
// The short explosion of a destroyed object, drawn at (x, y). Once its clock passes
// 9 the kind's points are added, the kill counted (counter may be null) and the
// record freed; true then.
bool PlayQuickExplosion(GameObject& object, double x, double y, int points, int* counter);
// The long explosion of the armoured aircraft: three frames, the first while the
// clock t is below 5, the second at 6..9, the third at 1..14 drawn over the others.
// It ends once the clock passes 20.
constexpr int kLongExplosionFrames = 3;
constexpr int kLongExplosionEnd = 20;
bool LongExplosionShows(int frame, int t);

// A picture at an object's position, with transparency.
void DrawAtObject(const GameObject& object, int picture);

// Alive: armed and not exploding.
bool IsLive(const GameObject& object);
