// Log output. Each text opens, appends to and closes the file, so the log stays
// complete if the process dies; engine code logs only at start-up, shutdown and on
// failures, never per frame.
#include "core/log.h"

#include "core/system_info.h"
#include "core/text_encoding.h"
#include "platform/platform_clock.h"
#include "platform/platform_file_io.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr size_t kFormatBufferSize = 1024;
constexpr const char* kLogFileName = "Log.txt";

struct LogState {
    int logDisabled = 0;
    std::string logFolder;
    int noTimeStamps = 0;
    int logIndent = 0;
    int midLine = 0;
    uint32_t logStartTime = 0;
    LogLineSink lineSink;
    std::string sinkPartialLine;
    // A reserved line: its stamp and indentation, and what was logged after it.
    bool reserved = false;
    std::string reservedStamp;
    int reservedIndent = 0;
    std::vector<std::pair<std::string, std::string>> held; // stamped, unstamped
};

LogState logState;
// Texts are written one at a time: a reserved line is filled from another thread. A
// sink may log again, hence recursive.
std::recursive_mutex writeLock;

// Work done ahead on a worker thread keeps the log quiet: what it would say is not
// written, only noted, so that the work can be thrown away and done again later in
// its place in the log.
thread_local int quietDepth = 0;
thread_local bool quietSpoke = false;

bool EnvironmentSwitchOn(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::string_view(value) == "1";
}

bool DebuggerOutputEnabled()
{
    static const bool enabled = EnvironmentSwitchOn("KORVEX_LOG_STDERR");
    return enabled;
}

void SendToDebuggerOutput(std::string_view text)
{
    if (DebuggerOutputEnabled()) std::fwrite(text.data(), 1, text.size(), stderr);
}

// Every line feed not preceded by a carriage return becomes CR LF, stepping over
// multi-byte characters; conversion stops at the first line feed that already has
// its carriage return, and the rest is copied unchanged.
std::string ConvertLineEnds(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 8 + 1);
    size_t position = 0;
    while (position < text.size()) {
        const char byte = text[position];
        if (byte == '\n') {
            if (position > 0 && text[position - 1] == '\r') {
                converted.append(text.substr(position));
                return converted;
            }
            converted.append("\r\n");
            ++position;
            continue;
        }
        const size_t length =
            CharacterByteLength(text.data() + position, text.size() - position, CurrentSystemInfo().systemCodePage);
        converted.append(text.substr(position, length));
        position += length;
    }
    return converted;
}

// Hands the sink each line `text` completes; what follows the last line feed waits
// for the next text.
void PassLinesToSink(std::string_view text)
{
    if (!logState.lineSink) return;
    size_t lineStart = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', lineStart)) {
        std::string line = std::move(logState.sinkPartialLine);
        logState.sinkPartialLine.clear();
        line.append(text.substr(lineStart, end - lineStart));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        logState.lineSink(line);
        lineStart = end + 1;
    }
    logState.sinkPartialLine.append(text.substr(lineStart));
}

std::string TimeStamp()
{
    if (logState.noTimeStamps) return {};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d:", int32_t(PlatformMillisecondCounter() - logState.logStartTime));
    return digits;
}

// The file needs its folder, known from start-up on; the sink and standard error see
// every line, also while the file is switched off.
void Emit(const std::string& stamped, std::string_view unstamped)
{
    if (!logState.logDisabled && !logState.logFolder.empty()) PlatformAppendToFile(LogFilePath(), stamped);
    PassLinesToSink(unstamped);
    SendToDebuggerOutput(stamped);
}

} // namespace

int SetLogFileEnabled(int enabled)
{
    logState.logDisabled = enabled == 0;
    return 0;
}

void SetLogFolder(const std::string& folder) { logState.logFolder = folder; }
const std::string& LogFolder() { return logState.logFolder; }
void SetLogTimeStamps(int enabled) { logState.noTimeStamps = enabled == 0; }

void SetLogLineSink(LogLineSink sink)
{
    logState.lineSink = std::move(sink);
    logState.sinkPartialLine.clear();
}

std::string LogFilePath()
{
    const std::string& folder = logState.logFolder;
    if (folder.empty() || folder.back() == '/') return folder + kLogFileName;
    return folder + "/" + kLogFileName;
}

int LogOpen()
{
    if (logState.logDisabled) return 0;
    const std::string path = LogFilePath();
    PlatformRemoveFile(path);
    PlatformCreateNewFile(path);
    logState.logIndent = 0;
    logState.midLine = 0;
    logState.sinkPartialLine.clear();
    logState.reserved = false;
    logState.held.clear();
    logState.logStartTime = PlatformMillisecondCounter();
    return 0;
}

int LogWrite(const char* text)
{
    if (text == nullptr) return -1;
    if (quietDepth > 0) {
        quietSpoke = true;
        return -1;
    }
    const std::string converted = ConvertLineEnds(text);
    const std::lock_guard guard(writeLock);
    std::string stamp;
    std::string unstamped;
    if (!logState.midLine) {
        stamp = TimeStamp();
        unstamped.append(size_t(logState.logIndent > 0 ? logState.logIndent : 0), '\t');
    }
    unstamped += converted;
    if (logState.reserved) logState.held.emplace_back(stamp + unstamped, unstamped);
    else Emit(stamp + unstamped, unstamped);
    if (!converted.empty()) logState.midLine = converted.back() != '\n';
    return -1;
}

void LogReserveLine()
{
    const std::lock_guard guard(writeLock);
    logState.reserved = true;
    logState.reservedStamp = logState.midLine ? std::string() : TimeStamp();
    logState.reservedIndent = logState.logIndent > 0 ? logState.logIndent : 0;
}

void LogFillReservedLine(const char* line)
{
    const std::lock_guard guard(writeLock);
    if (!logState.reserved) return;
    logState.reserved = false;
    const std::string unstamped = std::string(size_t(logState.reservedIndent), '\t') + ConvertLineEnds(line);
    Emit(logState.reservedStamp + unstamped, unstamped);
    for (const auto& [stamped, held] : logState.held) Emit(stamped, held);
    logState.held.clear();
}

int LogPrintf(const char* format, ...)
{
    if (quietDepth > 0) {
        quietSpoke = true;
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string formatted(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) std::vsnprintf(formatted.data(), formatted.size() + 1, format, arguments);
    va_end(arguments);
    if (length < 0) return -1;
    // The line and its line feed fit the format buffer: a longer line is cut at a
    // character boundary.
    std::string line(CutAtCharacterBoundary(formatted, kFormatBufferSize - 2, CurrentSystemInfo().systemCodePage));
    line += '\n';
    return LogWrite(line.c_str());
}

bool LogDebugEnabled()
{
    static const bool enabled = EnvironmentSwitchOn("KORVEX_LOG_DEBUG");
    return enabled;
}

QuietLog::QuietLog()
{
    if (quietDepth++ == 0) quietSpoke = false;
}

QuietLog::~QuietLog() { --quietDepth; }

bool QuietLog::Spoke() const { return quietSpoke; }

int LogIndent()
{
    if (quietDepth > 0) return 0;
    ++logState.logIndent;
    return 0;
}

int LogUnindent()
{
    if (quietDepth > 0) return 0;
    if (logState.logIndent > 0) --logState.logIndent;
    return 0;
}
