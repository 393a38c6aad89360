// Runs the real game headless on a replay script and reads back its trace: each
// line one frame, fields looked up by name.
#pragma once

#include "test_support.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ReplayRun {
    int exitStatus = -1;
    std::vector<std::string> frames; // the trace's lines
    std::string errors;              // what the game wrote to standard error
};

// A folder holding a Data folder whose files are the shipped assets (the score file
// written at exit stays in the folder).
class ReplayFolder {
public:
    ReplayFolder()
    {
        const std::filesystem::path data = folder_.path() / "Data";
        std::filesystem::create_directory(data);
        for (const auto& entry : std::filesystem::directory_iterator(SourcePath("Data")))
            if (entry.path().filename() != "score.txt")
                std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
    }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // Runs the game in the folder on a script of tests/replays (or any path), with
    // `environment` (NAME=value ...) set for it.
    ReplayRun Run(const std::string& script, const std::string& options = "--seed 7 --frames 3000",
                  const std::string& environment = "") const
    {
        const std::string trace = file("trace.jsonl");
        const std::string errors = file("errors.txt");
        ReplayRun run = ReadReplayRun(Play(script, options, environment, trace, errors), trace, errors);
        std::filesystem::remove(trace);
        return run;
    }

    // Runs the game as Run does, writing its trace and standard error to the given
    // files; its exit status, or -1 when it did not exit.
    int Play(const std::string& script, const std::string& options, const std::string& environment,
             const std::string& trace, const std::string& errors) const
    {
        const std::string command = "cd " + folder_.path().string() + " && " + environment + " " + VELLANTOR_EXECUTABLE +
                                    " --windowed --fast --input " + ScriptPath(script) + " --trace " + trace +
                                    " " + options + " >/dev/null 2>" + errors;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A finished run read back from its files.
    static ReplayRun ReadReplayRun(int exitStatus, const std::string& trace, const std::string& errors)
    {
        ReplayRun run;
        run.exitStatus = exitStatus;
        const std::string text = ReadWholeFile(trace);
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            run.frames.emplace_back(text, start, end - start);
            start = end + 1;
        }
        run.errors = ReadWholeFile(errors);
        return run;
    }

    static std::string ScriptPath(const std::string& script)
    {
        return script.find('/') == std::string::npos ? SourcePath("tests/replays", script)
                                                     : script;
    }

private:
    TemporaryFolder folder_;
};

// The value of an integer field of a trace line ("in_game", "scroll_y", ...).
inline long long TraceInt(const std::string& frame, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    const size_t at = frame.find(key);
    return at == std::string::npos ? -999999 : std::strtoll(frame.c_str() + at + key.size(), nullptr, 10);
}

// The player's bullets of a trace line as (index, x, y).
inline std::vector<std::array<int, 3>> TraceShots(const std::string& frame)
{
    std::vector<std::array<int, 3>> shots;
    const size_t start = frame.find("\"shots\":[") + 9;
    if (start >= frame.size() || frame[start] == ']') return shots;
    const size_t end = frame.find("]]", start);
    if (end == std::string::npos) return shots;
    const char* p = frame.c_str() + start;
    const char* last = frame.c_str() + end;
    while (p < last) {
        std::array<int, 3> shot{};
        for (int& value : shot) {
            while (*p == '[' || *p == ',') ++p;
            char* after = nullptr;
            value = int(std::strtol(p, &after, 10));
            p = after;
        }
        shots.push_back(shot);
        while (p < last && *p != '[') ++p;
    }
    return shots;
}

// A number field of record i of a pool in a trace line ("cars", 3, "angle"), or
// -999999 when the record is not listed (all its fields zero).
inline double TracePoolField(const std::string& frame, const std::string& pool, int i, const std::string& field)
{
    const size_t list = frame.find("\"" + pool + "\":[");
    const size_t record = frame.find("{\"i\":" + std::to_string(i) + ",", list);
    const size_t end = frame.find('}', record);
    const size_t at = frame.find("\"" + field + "\":", record);
    if (list == std::string::npos || record == std::string::npos || at > end) return -999999;
    return std::strtod(frame.c_str() + at + field.size() + 3, nullptr);
}

// A number field of a trace line that may be a double ("p61_x", "lb_turret_angle").
inline double TraceDouble(const std::string& frame, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    const size_t at = frame.find(key);
    return at == std::string::npos ? -999999 : std::strtod(frame.c_str() + at + key.size(), nullptr);
}

// The JSON string that opens at `at` (its first quote), escapes undone; `at` is left
// past its closing quote.
inline std::string ReadTraceString(const std::string& frame, size_t& at)
{
    std::string text;
    for (++at; at < frame.size() && frame[at] != '"'; ++at) {
        if (frame[at] == '\\') ++at;
        if (at < frame.size()) text += frame[at];
    }
    ++at;
    return text;
}

// A string field of a trace line ("music"); "?" when absent.
inline std::string TraceText(const std::string& frame, const std::string& name)
{
    size_t at = frame.find("\"" + name + "\":\"");
    if (at == std::string::npos) return "?";
    at += name.size() + 3;
    return ReadTraceString(frame, at);
}

// The sounds a trace line says the pass started, in order.
inline std::vector<std::string> TraceSounds(const std::string& frame)
{
    std::vector<std::string> sounds;
    size_t at = frame.find("\"sounds\":[");
    if (at == std::string::npos) return sounds;
    for (at += 10; at < frame.size() && frame[at] == '"';) {
        sounds.push_back(ReadTraceString(frame, at));
        if (at < frame.size() && frame[at] == ',') ++at;
    }
    return sounds;
}
