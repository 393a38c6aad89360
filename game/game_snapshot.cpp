// Taking the game state by the trace's tables and writing it back through them.
#include "game_snapshot.h"

#include "game_random.h"
#include "object_kinds.h"
#include "replay/trace_fields.h"

#include <algorithm>

namespace {

// The pools in one fixed order, bodies before bullets; a kind without one of them is
// skipped.
template <typename Visit> void VisitPools(Visit visit)
{
    // Each kind gives its bodies pool and then its bullets pool, and a pool whose traceName is
    // null is not visited. Taking, checking and restoring all walk this same order.
    for (const ObjectKind& kind : ObjectKinds())
        for (const KindPool* pool : {&kind.bodies, &kind.bullets})
            if (pool->traceName != nullptr) visit(*pool);
}

// Always false, so callers return it directly once *error is filled.
bool Mismatch(std::string* error, const std::string& what)
{
    *error = "the game state does not fit this game: " + what;
    return false;
}

template <typename Field, typename Entry>
bool NamesFit(std::span<const Field> fields, const std::vector<Entry>& entries, const char* kind, std::string* error)
{
    // Sizes are compared first. For example, a snapshot with 5 ints against a table of 6 fails
    // with "5 int values, not 6".
    if (entries.size() != fields.size())
        return Mismatch(error,
                        std::to_string(entries.size()) + " " + kind + " values, not " + std::to_string(fields.size()));
    // Names are compared position by position, and the first entry that differs is named in the
    // error.
    for (size_t i = 0; i < fields.size(); ++i)
        if (entries[i].name != fields[i].name) return Mismatch(error, std::string(kind) + " " + entries[i].name);
    return true;
}

} // namespace

GameSnapshot TakeGameSnapshot()
{
    GameSnapshot snapshot;
    snapshot.randomSeed = GameRandomSeed();
    snapshot.randomDraws = RandomDrawCount();
    // Each value is read through the table's pointer and kept under its name, so
    // SnapshotFitsThisGame can match it later.
    for (const TracedInt& field : TracedInts()) snapshot.ints.push_back({field.name, *field.value});
    for (const TracedDouble& field : TracedDoubles()) snapshot.doubles.push_back({field.name, *field.value});
    std::copy_n(shot_active, kShotCount, snapshot.shotActive.begin());
    std::copy_n(shot_x, kShotCount, snapshot.shotX.begin());
    std::copy_n(shot_y, kShotCount, snapshot.shotY.begin());
    VisitPools([&snapshot](const KindPool& pool) {
        // Every record of the pool is copied, under the pool's traceName.
        snapshot.pools.push_back({pool.traceName, {pool.records.begin(), pool.records.end()}});
    });
    return snapshot;
}

bool SnapshotFitsThisGame(const GameSnapshot& snapshot, std::string* error)
{
    if (!NamesFit(TracedInts(), snapshot.ints, "int", error) ||
        !NamesFit(TracedDoubles(), snapshot.doubles, "double", error))
        return false;
    size_t next = 0;
    bool fits = true;
    // Pools are matched by position: the n-th visited pool must be the n-th stored one, with the
    // same name and record count. After a miss, the rest are skipped, so *error keeps the first
    // difference.
    VisitPools([&](const KindPool& pool) {
        if (!fits) return;
        if (next >= snapshot.pools.size() || snapshot.pools[next].name != pool.traceName ||
            snapshot.pools[next].records.size() != pool.records.size())
            fits = Mismatch(error, std::string("pool ") + pool.traceName);
        ++next;
    });
    // Stored pools left over after every visited one are a mismatch too, named by the first extra
    // one.
    if (fits && next != snapshot.pools.size()) return Mismatch(error, "pool " + snapshot.pools[next].name);
    return fits;
}

void RestoreGameSnapshot(const GameSnapshot& snapshot)
{
    // The current best score is kept aside and set back at the end, so the write-back never
    // changes it.
    const int best = best_score;
    // The trace's table names each global read-only; the globals themselves are the
    // game's own variables, written back here and nowhere else through the table.
    size_t i = 0;
    // Values are written by position, not by name, up to the snapshot's count; table fields past
    // that count keep their current values.
    for (const TracedInt& field : TracedInts())
        if (i < snapshot.ints.size()) *const_cast<int*>(field.value) = snapshot.ints[i++].value;
    i = 0;
    for (const TracedDouble& field : TracedDoubles())
        if (i < snapshot.doubles.size()) *const_cast<double*>(field.value) = snapshot.doubles[i++].value;
    std::copy_n(snapshot.shotActive.begin(), kShotCount, shot_active);
    std::copy_n(snapshot.shotX.begin(), kShotCount, shot_x);
    std::copy_n(snapshot.shotY.begin(), kShotCount, shot_y);
    size_t next = 0;
    VisitPools([&](const KindPool& pool) {
        // A pool whose stored record count differs is left untouched rather than partly
        // overwritten.
        if (next < snapshot.pools.size() && snapshot.pools[next].records.size() == pool.records.size())
            std::copy(snapshot.pools[next].records.begin(), snapshot.pools[next].records.end(), pool.records.begin());
        ++next;
    });
    best_score = best;
    // Placed last, so the generator ends at the stored seed with exactly the stored number of
    // draws made.
    PlaceGameRandom(snapshot.randomSeed, snapshot.randomDraws);
}
