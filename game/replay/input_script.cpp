// Parses replay scripts and answers the key and pad questions of one frame from them.
#include "replay/input_script.h"

#include <korvex/input.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The upper limit on one step's frame count.
constexpr long long kLongestStep = 1000000000; // frames; about 190 days of play

struct InputStep {
    // A running total: each step covers the frames from the previous step's endFrame up to, but
    // not including, its own.
    long long endFrame = 0; // first frame after this step
    std::bitset<kKeyCodeCount> keys;
    int padBits = 0;
};

struct LoadedScript {
    bool loaded = false;
    std::vector<InputStep> steps;
    // Points into steps. It is set by SelectScriptFrame and is null when no step covers the frame.
    const InputStep* current = nullptr;
};

LoadedScript script;

bool ParseNumber(const std::string& text, int base, unsigned long long limit, unsigned long long* value)
{
    // Only plain digits pass, so a sign, spaces or a "0x" prefix, which strtoull would accept, are
    // refused.
    if (text.empty() || text.find_first_not_of(base == 16 ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return false;
    errno = 0;
    *value = std::strtoull(text.c_str(), nullptr, base);
    // errno catches a value too large for unsigned long long; limit then bounds the value to the
    // caller's range.
    return errno == 0 && *value <= limit;
}

// One token of a step: a key ("k44") or pad bits ("p0x10").
bool ParseToken(const std::string& token, InputStep* step, std::string* reason)
{
    unsigned long long value = 0;
    // Key codes run from 0 to kKeyCodeCount - 1, the bitset's size.
    if (token.size() > 1 && token[0] == 'k' && ParseNumber(token.substr(1), 10, kKeyCodeCount - 1, &value)) {
        step->keys.set(size_t(value));
        return true;
    }
    if (token.size() > 3 && token.compare(0, 3, "p0x") == 0 && ParseNumber(token.substr(3), 16, UINT_MAX, &value)) {
        // Several p tokens in one step are ORed together. The value passes through unsigned so its
        // bit pattern is kept even above INT_MAX.
        step->padBits |= int(unsigned(value));
        return true;
    }
    *reason = "unknown token '" + token + "'";
    return false;
}

// One line: false with a reason when malformed; *count stays 0 for a blank line.
bool ParseLine(std::string line, long long* count, InputStep* step, std::string* reason)
{
    // Everything from '#' on is a comment.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) return true;
    unsigned long long frames = 0;
    // Zero is refused, so every step takes at least one frame.
    if (!ParseNumber(word, 10, kLongestStep, &frames) || frames < 1) {
        *reason = "a step starts with a frame count of at least 1, not '" + word + "'";
        return false;
    }
    *count = (long long)frames;
    while (words >> word)
        if (!ParseToken(word, step, reason)) return false;
    return true;
}

} // namespace

bool LoadInputScript(const std::string& path, std::string* error)
{
    // Cleared first, so a file that cannot be read leaves no script loaded.
    script = LoadedScript{};
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseInputScript(text.str(), path, error);
}

bool ParseInputScript(const std::string& text, const std::string& name, std::string* error)
{
    // A parse error returns before script is filled, so the script stays empty and not loaded.
    script = LoadedScript{};
    std::istringstream lines(text);
    std::vector<InputStep> steps;
    long long end = 0;
    std::string line, reason;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        long long count = 0;
        InputStep step;
        if (!ParseLine(line, &count, &step, &reason)) {
            *error = name + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        // Blank and comment-only lines add no step, but they still count for the line numbers in
        // errors.
        if (count == 0) continue;
        end += count;
        // For example, the lines "3 k..." and "2" give endFrames 3 and 5: frames 0 to 2 use the
        // first step and frames 3 and 4 the second.
        step.endFrame = end;
        steps.push_back(step);
    }
    script.steps = std::move(steps);
    script.loaded = true;
    return true;
}

bool InputScriptLoaded() { return script.loaded; }

void UnloadInputScript() { script = LoadedScript{}; }

void SelectScriptFrame(long long frame)
{
    // Finds the first step whose endFrame is above frame. With endFrames 3 and 5, frame 3 finds
    // the second step and frame 5 finds none.
    const auto found = std::upper_bound(script.steps.begin(), script.steps.end(), frame,
                                        [](long long f, const InputStep& step) { return f < step.endFrame; });
    // Past the last step every key reads as up and the pad reads 0.
    script.current = found == script.steps.end() ? nullptr : &*found;
}

int ScriptKeyDown(int keyCode)
{
    // Key codes outside the bitset read as up rather than failing.
    if (script.current == nullptr || keyCode < 0 || keyCode >= kKeyCodeCount) return 0;
    return script.current->keys.test(size_t(keyCode)) ? 1 : 0;
}

int ScriptPadState() { return script.current == nullptr ? 0 : script.current->padBits; }
