// Inside the file layer: path resolution to archives or disk, and the functions of
// the two built-in tables that live in separate files.
#pragma once

#include "core/files.h"

#include <string>

// An absolute path with "/" separators, "." dropped and ".." applied; relative paths
// start at the current directory.
std::string AbsoluteFilePath(const char* path);

// The archive that stands in for a folder of `absolutePath`, with one reference taken
// for the caller and the member path inside it; -1 when no archive covers the path.
int ResolveArchive(const std::string& absolutePath, std::string& memberPath);

int ArchiveFindFirst(const char* pattern, FindData* data);
int DiskFindFirst(const char* pattern, FindData* data);
int EngineFindNext(int search, FindData* data);
int EngineFindClose(int search);
