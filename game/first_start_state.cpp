// A copy of every traced scalar, every pool of the kinds table and the player's bullets,
// taken once and written back on demand.
#include "first_start_state.h"

#include "game_random.h"
#include "game_state.h"
#include "object_kinds.h"
#include "replay/trace_fields.h"

#include <algorithm>
#include <vector>

namespace {

struct KeptState {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<GameObject> records; // the pools of the kinds table, in table order
    int shotActive[kShotCount] = {}, shotX[kShotCount] = {}, shotY[kShotCount] = {};
};

KeptState kept;

// The pools in one fixed order, bodies before bullets.
template <typename Visit> void VisitPools(Visit visit)
{
    for (const ObjectKind& kind : ObjectKinds()) {
        visit(kind.bodies.records);
        visit(kind.bullets.records);
    }
}

} // namespace

void KeepFirstStartState()
{
    kept = KeptState{};
    for (const TracedInt& field : TracedInts()) kept.ints.push_back(*field.value);
    for (const TracedDouble& field : TracedDoubles()) kept.doubles.push_back(*field.value);
    VisitPools([](std::span<GameObject> pool) { kept.records.insert(kept.records.end(), pool.begin(), pool.end()); });
    std::copy_n(shot_active, kShotCount, kept.shotActive);
    std::copy_n(shot_x, kShotCount, kept.shotX);
    std::copy_n(shot_y, kShotCount, kept.shotY);
}

void RestoreFirstStartState(uint32_t seed)
{
    const int best = best_score;
    // The trace's table names each global read-only; the globals themselves are the
    // game's own variables, written back here and nowhere else through the table.
    size_t i = 0;
    for (const TracedInt& field : TracedInts())
        if (i < kept.ints.size()) *const_cast<int*>(field.value) = kept.ints[i++];
    i = 0;
    for (const TracedDouble& field : TracedDoubles())
        if (i < kept.doubles.size()) *const_cast<double*>(field.value) = kept.doubles[i++];
    size_t next = 0;
    VisitPools([&next](std::span<GameObject> pool) {
        for (GameObject& record : pool)
            if (next < kept.records.size()) record = kept.records[next++];
    });
    std::copy_n(kept.shotActive, kShotCount, shot_active);
    std::copy_n(kept.shotX, kShotCount, shot_x);
    std::copy_n(kept.shotY, kShotCount, shot_y);
    best_score = best;
    SeedGameRandom(seed);
}
