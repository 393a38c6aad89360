// The engine's log: a plain-text file, recreated at each start-up, with a time stamp
// and tab indentation before each line and CR LF line ends. Every engine failure path
// reports through LogWrite or LogPrintf, which both return -1 so that the path can
// return their result.
#pragma once

#include <korvex/core.h>

#include <string>

int LogOpen();
int LogWrite(const char* text);
int LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogIndent();
int LogUnindent();

// Settings made before start-up; the game changes none of them.
void SetLogFolder(const std::string& folder);
const std::string& LogFolder();
void SetLogTimeStamps(int enabled);

// The file the log writes to (folder and name), for tools and tests.
std::string LogFilePath();
