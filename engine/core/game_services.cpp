// Services a game uses outside the frame: its own small files and the start-up question.
#include <korvex/core.h>

#include "core/paths.h"
#include "platform/platform_file_io.h"
#include "platform/platform_window.h"

#include <string_view>

std::string EngineTranslatePath(const char* path)
{
    return path == nullptr ? std::string() : TranslatePath(path);
}

int EngineCreateEmptyFile(const char* path)
{
    return PlatformCreateNewFile(path) ? 0 : -1;
}

int EngineWriteFileAtomically(const char* path, const void* data, size_t size)
{
    return PlatformWriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size)) ? 0 : -1;
}

int EngineAskYesNo(const char* caption, const char* text, const char* yesLabel, const char* noLabel)
{
    const YesNoLabels labels{yesLabel == nullptr ? "はい" : yesLabel, noLabel == nullptr ? "いいえ" : noLabel};
    return PlatformAskYesNo(caption == nullptr ? "" : caption, text == nullptr ? "" : text, labels);
}
