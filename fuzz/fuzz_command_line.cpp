// The game's command line: the input, split at zero bytes, is the argument list. Every
// list is either refused with a text naming one of its arguments or read into options
// whose values are in their ranges.
#include "command_line.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words{"vellantor"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            word += char(data[i]);
            continue;
        }
        words.push_back(word);
        word.clear();
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(int(argv.size()), argv.data(), &line, &error)) {
        bool named = false;
        for (size_t i = 1; i < words.size(); ++i) named = named || error.find(words[i]) != std::string::npos;
        if (!named) std::abort();
        return 0;
    }
    if (line.game.maxFrames == 0 || line.game.maxFrames < -1) std::abort();
    if (line.game.seed && *line.game.seed > 2147483647u) std::abort();
    for (const auto& [frame, path] : line.screenshots)
        if (frame < 0 || path.empty()) std::abort();
    return 0;
}
