// Writing and reading the "# state" lines. Each line is "# state KIND ..." with
// KIND random, int, double, shot or pool; shots and pool records carry their index,
// which must follow the one before, so that a lost or doubled line is noticed.
#include "replay/snapshot_header.h"

#include <charconv>
#include <climits>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kStatePrefix = "# state ";
// A pool line is therefore "pool NAME INDEX" and these 13 fields, 16 tokens once the prefix is
// cut, which is the count ReadRecord demands.
constexpr size_t kRecordFields = 13; // GameObject: 4 doubles, 8 ints, 1 double

// std::to_chars without a precision gives the shortest text that from_chars reads back as the same
// double, so a written state round-trips exactly; 32 bytes is more than that text ever needs.
std::string Text(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The field order here must match ReadRecord's tokens t[3] to t[15]: four doubles, eight ints,
// then the angle.
std::string RecordLine(const std::string& pool, size_t index, const GameObject& o)
{
    std::string line = kStatePrefix + std::string("pool ") + pool + " " + std::to_string(index);
    const auto add = [&line](const std::string& field) {
        line += ' ';
        line += field;
    };
    for (double value : {o.x, o.y, o.vx, o.vy}) add(Text(value));
    for (int32_t value : {o.expl_timer, o.destroyed, o.pattern, o.timer, o.firing, o.hp, o.active, o.spare})
        add(std::to_string(value));
    add(Text(o.angle));
    return line + '\n';
}

// Succeeds only when the whole token is consumed and the value fits the type, so "12x", an empty
// token or "-1" read into a size_t all fail.
template <typename Number> bool ReadNumber(const std::string& token, Number* value)
{
    const auto result = std::from_chars(token.data(), token.data() + token.size(), *value);
    return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

// The state read so far, and what the next shot and record must be.
struct Reader {
    GameSnapshot snapshot;
    // Counts "random" lines; a complete state needs exactly one.
    int randomLines = 0;
    // Shots read so far, which is also the index the next shot line must carry.
    size_t shots = 0;
};

bool ReadRandom(const std::vector<std::string>& t, Reader* r)
{
    // The increment comes last, so only an otherwise valid line is counted, and a second valid
    // random line makes the count 2 and fails here.
    return t.size() == 5 && t[1] == "seed" && ReadNumber(t[2], &r->snapshot.randomSeed) && t[3] == "draws" &&
           ReadNumber(t[4], &r->snapshot.randomDraws) && r->snapshot.randomDraws >= 0 &&
           r->snapshot.randomDraws <= kMostSnapshotDraws && ++r->randomLines == 1;
}

bool ReadShot(const std::vector<std::string>& t, Reader* r)
{
    size_t index = 0;
    GameSnapshot& s = r->snapshot;
    // The index must equal the count read so far, so shots arrive as 0, 1, 2 and a skipped or
    // doubled line fails; index below kShotCount keeps the array writes in bounds.
    if (t.size() != 5 || !ReadNumber(t[1], &index) || index != r->shots || index >= size_t(kShotCount)) return false;
    ++r->shots;
    return ReadNumber(t[2], &s.shotActive[index]) && ReadNumber(t[3], &s.shotX[index]) &&
           ReadNumber(t[4], &s.shotY[index]);
}

bool ReadRecord(const std::vector<std::string>& t, Reader* r)
{
    std::vector<SnapshotPool>& pools = r->snapshot.pools;
    size_t index = 0;
    if (t.size() != 3 + kRecordFields || !ReadNumber(t[2], &index)) return false;
    // Index 0 opens a new pool under this name; any other index must continue the last pool with
    // the same name and equal its record count. For example "pool A 0", "pool A 1", "pool B 0"
    // gives two pools, but a following "pool A 2" fails because the last pool is B.
    if (index == 0) pools.push_back({t[1], {}});
    if (pools.empty() || pools.back().name != t[1] || index != pools.back().records.size()) return false;
    GameObject o{};
    const bool read = ReadNumber(t[3], &o.x) && ReadNumber(t[4], &o.y) && ReadNumber(t[5], &o.vx) &&
                      ReadNumber(t[6], &o.vy) && ReadNumber(t[7], &o.expl_timer) &&
                      ReadNumber(t[8], &o.destroyed) && ReadNumber(t[9], &o.pattern) &&
                      ReadNumber(t[10], &o.timer) && ReadNumber(t[11], &o.firing) && ReadNumber(t[12], &o.hp) &&
                      ReadNumber(t[13], &o.active) && ReadNumber(t[14], &o.spare) && ReadNumber(t[15], &o.angle);
    // The record is kept even when a field failed to read, but false ends the whole parse, and
    // ParseSnapshotHeader then copies nothing out.
    pools.back().records.push_back(o);
    return read;
}

// "int NAME VALUE" or "double NAME VALUE" onto `entries`.
template <typename Entry> bool ReadNamed(const std::vector<std::string>& t, std::vector<Entry>* entries)
{
    // The caller has checked for three tokens; names are not checked for repeats, so a name given
    // twice adds a second entry.
    entries->push_back({t[1], {}});
    return ReadNumber(t[2], &entries->back().value);
}

bool ReadStateLine(const std::vector<std::string>& t, Reader* r)
{
    // A line that is the prefix and nothing else gives no tokens and counts as damaged.
    if (t.empty()) return false;
    if (t[0] == "random") return ReadRandom(t, r);
    if (t[0] == "int") return t.size() == 3 && ReadNamed(t, &r->snapshot.ints);
    if (t[0] == "double") return t.size() == 3 && ReadNamed(t, &r->snapshot.doubles);
    if (t[0] == "shot") return ReadShot(t, r);
    if (t[0] == "pool") return ReadRecord(t, r);
    return false;
}

// Splits on any whitespace, so runs of spaces and a trailing '\r' of a CRLF line are dropped.
std::vector<std::string> Tokens(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    return tokens;
}

} // namespace

std::string FormatSnapshotHeader(const GameSnapshot& snapshot)
{
    std::string text = kStatePrefix + std::string("random seed ") + std::to_string(snapshot.randomSeed) + " draws " +
                       std::to_string(snapshot.randomDraws) + "\n";
    for (const SnapshotInt& field : snapshot.ints)
        text += kStatePrefix + std::string("int ") + field.name + " " + std::to_string(field.value) + "\n";
    for (const SnapshotDouble& field : snapshot.doubles)
        text += kStatePrefix + std::string("double ") + field.name + " " + Text(field.value) + "\n";
    // Every shot is written, active or not, because the reader accepts the state only when all
    // kShotCount shot lines are there.
    for (size_t i = 0; i < size_t(kShotCount); ++i)
        text += kStatePrefix + std::string("shot ") + std::to_string(i) + " " +
                std::to_string(snapshot.shotActive[i]) + " " + std::to_string(snapshot.shotX[i]) + " " +
                std::to_string(snapshot.shotY[i]) + "\n";
    for (const SnapshotPool& pool : snapshot.pools)
        for (size_t i = 0; i < pool.records.size(); ++i) text += RecordLine(pool.name, i, pool.records[i]);
    return text;
}

bool HasSnapshotHeader(const std::string& text)
{
    // Matches the prefix only at the start of the text or right after a newline, the same line
    // starts ParseSnapshotHeader looks at.
    return text.rfind(kStatePrefix, 0) == 0 || text.find(std::string("\n") + kStatePrefix) != std::string::npos;
}

bool ParseSnapshotHeader(const std::string& text, GameSnapshot* snapshot, std::string* error)
{
    std::istringstream lines(text);
    Reader reader;
    // Counts every line of the text, not just state lines, so the error names the line's place in
    // the whole file.
    long long number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Lines that are not state lines, such as the replay header and the script's steps, are
        // skipped, so state lines may sit anywhere in the text.
        if (line.rfind(kStatePrefix, 0) != 0) continue;
        if (!ReadStateLine(Tokens(line.substr(std::string(kStatePrefix).size())), &reader)) {
            *error = "line " + std::to_string(number) + ": a damaged game state line";
            return false;
        }
    }
    // Pools and named values may be absent, but the random line and all shots must be present;
    // with the random line but too few shots the state is called incomplete.
    if (reader.randomLines != 1 || reader.shots != size_t(kShotCount)) {
        *error = reader.randomLines == 0 ? "no game state in its header" : "the game state in its header is incomplete";
        return false;
    }
    *snapshot = reader.snapshot;
    return true;
}
