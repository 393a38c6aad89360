// Inside the file layer: path resolution to archives or disk, and the functions of
// the two built-in tables that live in separate files.
#pragma once

#include "core/files.h"

#include <functional>
#include <string>

// An absolute path with "/" separators, "." dropped and ".." applied; relative paths
// start at the current directory.
std::string AbsoluteFilePath(const char* path);

// The archive that stands in for a folder of `absolutePath`, with one reference taken
// for the caller and the member path inside it; -1 when no archive covers the path.
int ResolveArchive(const std::string& absolutePath, std::string& memberPath);

// Calls `visit` with each existing archive file that could stand in for a folder of
// `absolutePath` (prefix + "." + extension in any case, shortest prefix first, at or
// below the start-up folder) and the folder itself, until it returns true.
void ForEachArchiveCandidate(const std::string& absolutePath,
                             const std::function<bool(const std::string& archivePath, const std::string& prefix)>& visit);

int ArchiveFindFirst(const char* pattern, FindData* data);
int DiskFindFirst(const char* pattern, FindData* data);
int EngineFindNext(int search, FindData* data);
int EngineFindClose(int search);
