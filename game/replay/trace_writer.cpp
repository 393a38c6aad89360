// Writes the trace as JSON Lines. Doubles are written in their shortest form that
// reads back as the same value.
#include "replay/trace_writer.h"

#include "game_random.h"
#include "game_state.h"
#include "object_kinds.h"
#include "replay/trace_fields.h"
#include "sound_calls.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Null until OpenTrace succeeds and again after CloseTrace; while it is null, WriteTraceFrame
// returns before building anything.
std::FILE* traceFile = nullptr;
// One frame's JSON object, started afresh by WriteTraceFrame and written to the file in a single
// fwrite.
std::string line;

void AppendInt(long long value)
{
    char text[24];
    // 24 characters hold any long long, since the longest, -9223372036854775808, takes 20;
    // to_chars writes no terminator, so result.ptr marks the end.
    const auto result = std::to_chars(text, text + sizeof text, value);
    line.append(text, result.ptr);
}

void AppendDouble(double value)
{
    // NaN and both infinities become null, so every line stays valid JSON.
    if (!std::isfinite(value)) { // JSON has no spelling for these
        line += "null";
        return;
    }
    char text[32];
    // With no precision given, to_chars writes the shortest form that reads back exactly, which
    // stays well under 32 characters.
    const auto result = std::to_chars(text, text + sizeof text, value);
    line.append(text, result.ptr);
}

// Each key starts with a comma, so the object must already hold a first member: "f" in
// WriteTraceFrame, "i" in AppendRecord.
void AppendKey(const char* name)
{
    line += ",\"";
    line += name;
    line += "\":";
}

// Only slots whose shot_active is exactly 1 are written, each as [index,x,y]; active slots 2 and 5
// give [[2,x2,y2],[5,x5,y5]], and no active slot gives [].
void AppendShots()
{
    line += "[";
    bool first = true;
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 1) continue;
        line += first ? "[" : ",[";
        first = false;
        AppendInt(i);
        line += ",";
        AppendInt(shot_x[i]);
        line += ",";
        AppendInt(shot_y[i]);
        line += "]";
    }
    line += "]";
}

bool AllZero(const GameObject& o)
{
    // A record counts as empty only when every field listed here, spare included, is 0; such
    // records are left out of their pool's array.
    return o.x == 0 && o.y == 0 && o.vx == 0 && o.vy == 0 && o.expl_timer == 0 && o.destroyed == 0 &&
           o.pattern == 0 && o.timer == 0 && o.firing == 0 && o.hp == 0 && o.active == 0 && o.spare == 0 &&
           o.angle == 0;
}

void AppendRecord(int index, const GameObject& o)
{
    line += "{\"i\":";
    AppendInt(index);
    // The keys come in a fixed order: x, y, vx and vy, then the ints, then angle last.
    const std::pair<const char*, double> doubles[] = {{"x", o.x}, {"y", o.y}, {"vx", o.vx}, {"vy", o.vy}};
    for (const auto& [name, value] : doubles) {
        AppendKey(name);
        AppendDouble(value);
    }
    const std::pair<const char*, int> ints[] = {{"expl_timer", o.expl_timer}, {"destroyed", o.destroyed},
                                                {"pattern", o.pattern},       {"timer", o.timer},
                                                {"firing", o.firing},         {"hp", o.hp},
                                                {"active", o.active}};
    for (const auto& [name, value] : ints) {
        AppendKey(name);
        AppendInt(value);
    }
    AppendKey("angle");
    AppendDouble(o.angle);
    line += "}";
}

// A pool under its trace name; a kind without such a pool has no name for it.
void AppendPool(const KindPool& pool)
{
    // A pool without a trace name writes neither a key nor an array.
    if (pool.traceName == nullptr) return;
    AppendKey(pool.traceName);
    line += "[";
    bool first = true;
    for (size_t i = 0; i < pool.records.size(); ++i) {
        if (AllZero(pool.records[i])) continue;
        if (!first) line += ",";
        first = false;
        // The slot index goes out as "i", so a reader still knows each record's position when
        // records before it were skipped.
        AppendRecord(int(i), pool.records[i]);
    }
    line += "]";
}

// A JSON string; file names hold backslashes.
void AppendString(const char* text)
{
    line += "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        // Only backslash and double quote are escaped; Data\a.wav is written as "Data\\a.wav".
        if (*c == '\\' || *c == '"') line += '\\';
        line += *c;
    }
    line += "\"";
}

void AppendStartedSounds()
{
    AppendKey("sounds");
    line += "[";
    // Empty before the first name, a comma before each later one.
    const char* separator = "";
    for (const char* name : StartedSounds()) {
        line += separator;
        separator = ",";
        AppendString(name);
    }
    line += "]";
}

} // namespace

int OpenTrace(const std::string& path)
{
    traceFile = std::fopen(path.c_str(), "wb");
    return traceFile == nullptr ? -1 : 0;
}


// Members in order: f, paused as 0 or 1, the traced ints, the traced doubles, shots, each kind's
// bodies then bullets, sounds, music and draws; one newline ends the frame.
void WriteTraceFrame(long long frame, bool paused)
{
    if (traceFile == nullptr) return;
    line = "{\"f\":";
    AppendInt(frame);
    AppendKey("paused");
    AppendInt(paused ? 1 : 0);
    for (const TracedInt& field : TracedInts()) {
        AppendKey(field.name);
        AppendInt(*field.value);
    }
    for (const TracedDouble& field : TracedDoubles()) {
        AppendKey(field.name);
        AppendDouble(*field.value);
    }
    AppendKey("shots");
    AppendShots();
    for (const ObjectKind& kind : ObjectKinds()) {
        AppendPool(kind.bodies);
        AppendPool(kind.bullets);
    }
    AppendStartedSounds();
    AppendKey("music");
    AppendString(CurrentTune());
    AppendKey("draws");
    AppendInt(RandomDrawCount());
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), traceFile);
}

void CloseTrace()
{
    // The pointer is cleared in either case, so later frames write nothing and a second call does
    // nothing.
    if (traceFile != nullptr) std::fclose(traceFile);
    traceFile = nullptr;
}
