// The engine's log: a plain-text file, recreated at each start-up, with a time stamp
// and tab indentation before each line and CR LF line ends. Every engine failure path
// reports through LogWrite or LogPrintf, which both return -1 so that the path can
// return their result.
#pragma once

#include "core/format_check.h"

#include <korvex/core.h>

#include <string>

int LogOpen();
int LogWrite(const char* text);
int LogPrintf(const char* format, ...) KORVEX_FORMAT_CHECK(1, 2);
// While one lives, this thread's log texts are not written, only noted (work done
// ahead on a worker thread, which is thrown away and done again when it would have
// logged anything).
class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    // True once this thread tried to log since the outermost QuietLog began.
    bool Spoke() const;
};

// A line whose text is known only later keeps its place in the log: from
// LogReserveLine on, what is logged is held back in order (time-stamped when it was
// logged); LogFillReservedLine, from any thread, writes the line, stamped and indented
// as it would have been when reserved, then everything held. Nothing is reserved twice
// at once.
void LogReserveLine();
void LogFillReservedLine(const char* line);

// Debug lines (the start-up timeline) are written only when KORVEX_LOG_DEBUG=1.
bool LogDebugEnabled();
int LogIndent();
int LogUnindent();

// Settings made before start-up; the game changes none of them.
void SetLogFolder(const std::string& folder);
const std::string& LogFolder();
void SetLogTimeStamps(int enabled);

// The file the log writes to (folder and name), for tools and tests.
std::string LogFilePath();
