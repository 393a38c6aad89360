// Rules every object kind applies the same way: motion, the standard hit tests, the
// destruction sequence and its explosion frames, armoured targets, hit sparks and
// the score.
#pragma once

#include "game_object.h"

// A position as drawn: truncated toward zero. A value that is not finite or lies far
// outside any screen gives a far off-screen coordinate, so nothing is drawn.
int ScreenCoordinate(double value);

// One frame of motion: x += vx, y += vy.
void MoveObject(GameObject& object);

// The standard enemy-bullet test against the player's box, strict comparisons, with
// the player bullet's size as the bullet's extent.
bool BulletHitsPlayer(double bx, double by);
// Applies the standard test while the player is not down; a hit only sets
// player_down (the bullet keeps flying).
void TestBulletAgainstPlayer(const GameObject& bullet);

// One axis of a hit test: lo < v < hi, or v < before while past < v + extent.
bool SpanHit(double v, double lo, double hi, double before, double past, double extent);
// One axis of a player-bullet test: lo < v < hi, or v < loEdge < v + extent.
bool ShotSpanHit(double v, double lo, double hi, double loEdge, int extent);
// Player bullet i against an object: both axes, x with shot_w and y with shot_h.
bool ShotHitsObject(int shot, double xLo, double xHi, double xEdge, double yLo, double yHi, double yEdge);
// A bullet that hit something is removed.
void RemoveShot(int shot);

// The start of the destruction sequence: the explosion sound starts, the object is
// marked destroyed and, for kinds that keep a timer, the timer restarts.
void StartDestruction(GameObject& object, bool resetTimer);
// The end of an explosion: the kind's points are added, the kill counted where the
// kind counts one (counter may be null), and the record freed. expl_timer is kept.
void FinishExplosion(GameObject& object, int points, int* counter);
// Explosion frames, drawn with transparency: the small sheet (70 x 80 frames at
// source x 0, 70, 150) and the large one (105 x 100 at source x 0, 105, 210).
void DrawSmallExplosionFrame(int x, int y, int sourceX);
void DrawBigExplosionFrame(int x, int y, int sourceX);

// A player bullet hits an armoured target: sparks at the bullet and the clank, then
// one hit point off. True when the hit found hp at 0 or below, so the target is destroyed; a target
// with hp = n takes n + 1 hits.
bool TakeArmouredHit(int& hp, int shot);
// Four sparks around (x, y - 4), for this frame only; draws five random numbers.
void SpawnHitSparks(int y, int x);

// The score only grows by the amounts the kinds give.
void AddScore(int points);
