// Replay scripts: any text is either refused with "name:line: reason" or gives a
// script whose held keys and pad bits can be asked for any frame; a replay header and
// a game state read from it are written and read back the same.
#include "replay/input_script.h"
#include "replay/replay_store.h"
#include "replay/snapshot_header.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckReplayHeader(const std::string& text)
{
    ReplayHeader header, again;
    if (!ParseReplayHeader(text, &header)) return;
    if (!ParseReplayHeader(FormatReplayHeader(header), &again)) std::abort();
    if (again.seed != header.seed || again.frames != header.frames || again.score != header.score ||
        again.stage != header.stage)
        std::abort();
}

void CheckSnapshotHeader(const std::string& text)
{
    GameSnapshot snapshot, again;
    std::string error;
    if (!ParseSnapshotHeader(text, &snapshot, &error)) {
        if (error.empty()) std::abort();
        return;
    }
    const std::string written = FormatSnapshotHeader(snapshot);
    if (!ParseSnapshotHeader(written, &again, &error) || FormatSnapshotHeader(again) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    CheckReplayHeader(std::string(reinterpret_cast<const char*>(data), size));
    CheckSnapshotHeader(std::string(reinterpret_cast<const char*>(data), size));
    if (!ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), "script", &error)) {
        if (error.rfind("script:", 0) != 0) std::abort();
        return 0;
    }
    const long long frames[] = {0, 1, 59, 60, 1000, 123456789, 999999999999LL, -1};
    for (long long frame : frames) {
        SelectScriptFrame(frame);
        for (int key = -1; key <= 256; key += 37) ScriptKeyDown(key);
        ScriptPadState();
    }
    return 0;
}
