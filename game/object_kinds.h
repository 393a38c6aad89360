// Every kind of enemy, ground unit and boss in one table: what the frame loop draws and
// updates, what the new-game reset sets, what the trace writes, what the test fixtures
// clear and what the replay bot steers around. A new kind is a file of its own and one
// row in object_kinds.cpp.
#pragma once

#include "boss_state.h"
#include "game_object.h"

#include <span>

// One pool of a kind under the name the trace gives it.
struct KindPool {
    const char* traceName = nullptr;
    std::span<GameObject> records;
};

// Where the fighter's top-left corner meets a body, relative to the body's x and y:
// from x - left to x + width across and from y - up to y + height down. All zero: the
// body never meets the fighter.
struct BodyReach {
    double left = 0, width = 0, up = 0, height = 0;
};

struct ObjectKind {
    const char* name;
    // Places in the two passes, lowest first: the draw pass draws back to front, the
    // update pass runs after the stage procedure, before the player. The ranks go in
    // tens so that a new kind takes a free number between two others.
    int drawRank;
    int updateRank;
    void (*draw)();
    void (*update)();
    // Record k's new-game values, for k from 0 to resetRecords - 1.
    void (*reset)(int k);
    int resetRecords;
    // The kind's own records; empty for a boss, whose one record is kept in scalars.
    KindPool bodies = {};
    // Bullets or rockets: bullets i * n .. i * n + n - 1 belong to body i (n =
    // bulletsPerBody) and fly while it is firing. A boss's bullets all belong to it.
    KindPool bullets = {};
    int bulletsPerBody = 1;
    double bulletFallGain = 0; // added to a flying bullet's vy every frame
    BodyReach reach = {};
    // Where a boss's record lives among the globals; null for a kind with a pool.
    const BossGlobals* boss = nullptr;
    // Whether a live body can meet the fighter now; null: whenever it is live.
    bool (*bodyWithinReach)(const GameObject& body) = nullptr;
};

// The table, in the order of the trace's pools.
std::span<const ObjectKind> ObjectKinds();
// The same rows by draw rank and by update rank.
std::span<const ObjectKind* const> KindsInDrawOrder();
std::span<const ObjectKind* const> KindsInUpdateOrder();

// The draw pass of the objects, back to front.
void DrawObjectKinds();
// The update pass of the objects, in update order.
void UpdateObjectKinds();
// Every kind's new-game values, record index by record index and within one index in
// table order, so kinds that draw random numbers draw them in turns (J7W 0, Ju87 0,
// J7W 1, ...).
void ResetObjectKindsForNewGame();
