// The best score kept between runs in Data\score.txt: decimal digits, no line end.
#pragma once

// Reads the best score. A missing file gives 4000 and is created empty; a file
// without a readable number gives 0. A number beyond the int range saturates.
int ReadBestScore(const char* path);

// Writes the best score; a failure leaves the previous file as it was.
void WriteBestScore(const char* path, int bestScore);
