// The best score kept between runs in Data\score.txt: decimal digits, no line end.
#pragma once

#include <cstdio>

// Reads the best score. A missing file gives 4000 and is created empty (unless
// `createWhenMissing` is false: a run that will not save the score leaves no file); a file
// without a readable number gives 0. A number beyond the int range saturates. A file
// that exists but cannot be read gives 4000, is said so once on standard error, and
// is kept as it is.
int ReadBestScore(const char* path, bool createWhenMissing = true);

// Writes the best score; a failure leaves the previous file as it was, and an
// existing file that cannot be read is never replaced.
void WriteBestScore(const char* path, int bestScore);

// Whether the score file can be written: the nearest folder on its path that exists
// takes new files (the folders below it are made when the score is saved).
bool ScoreFileWritable(const char* path);

// The function that opens the score file for reading (std::fopen unless replaced;
// null puts it back). Lets a test refuse the open as a file without read permission
// would, which a process running as root never meets.
using ScoreFileOpener = std::FILE* (*)(const char* path, const char* mode);
void SetScoreFileOpener(ScoreFileOpener opener);
