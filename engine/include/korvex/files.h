/// @file
/// A game's data files read as bytes: its levels, tables and texts, found by the same
/// path rules as pictures and sounds. A path below a folder that has an archive
/// standing in for it (Data.KVA for Data, opened with the key of SetArchiveKeyString)
/// is read from the archive, anything else from disk, so "Data/stage1.bin" reads the
/// same bytes whether the folder is packed or not. Paths may use "\" or "/"; a
/// component missing in its exact case is found ignoring case.
///
/// These calls work before start-up too: archives are then looked for at or below the
/// working directory (after start-up, at or below the folder the engine started in).
/// A handle stays valid until CloseDataFile, across EngineStartup and EngineShutdown.
/// Any thread may call them, one call at a time per handle. A call that fails returns
/// -1 and sets the error text (GetLastErrorText in <korvex/core.h>) without a log line,
/// for example `OpenDataFile: cannot open Data/stage1.bin: no such file`.
#pragma once

#include <cstddef>
#include <string>

/// @name Seek origins
/// The origin of SeekDataFile.
/// @{
constexpr int kSeekFromStart = 0;   ///< from the file's first byte
constexpr int kSeekFromCurrent = 1; ///< from the current position
constexpr int kSeekFromEnd = 2;     ///< from the file's end (offsets 0 or less)
/// @}

/// @name Data files
/// @{

/// Opens a file for reading, at its first byte.
/// @param path The file, relative to the working directory or absolute.
/// @return A data file handle, greater than 0; -1 when the file cannot be opened, the
///         error text saying why: "no such file", "not in the archive Data.KVA", "the
///         archive Data.KVA does not open with the archive key (SetArchiveKeyString)",
///         "the archive Data.KVA is damaged", ...; also when 256 data files are open.
int OpenDataFile(const char* path);

/// Reads bytes from the current position, which moves past them.
/// @param handle An open data file.
/// @param buffer Receives the bytes; may be null when `bytes` is 0.
/// @param bytes The most to read; fewer are read at the file's end.
/// @return The number of bytes read, 0 at the end of the file; -1 for an invalid
///         handle, a null buffer, or a file that cannot be read (a damaged archive
///         member).
long long ReadDataFile(int handle, void* buffer, size_t bytes);

/// Moves the position. A position before the first byte or beyond the end is
/// refused, and the position stays where it was.
/// @param handle An open data file.
/// @param offset Bytes from the origin, negative towards the start.
/// @param origin kSeekFromStart, kSeekFromCurrent or kSeekFromEnd.
/// @return 0; -1 for an invalid handle or origin, or a position outside 0 .. size.
int SeekDataFile(int handle, long long offset, int origin);

/// @param handle An open data file.
/// @return The position in bytes from the start, 0 .. size; -1 for an invalid handle.
long long TellDataFile(int handle);

/// @param handle An open data file.
/// @return The file's size in bytes; -1 for an invalid handle.
long long GetDataFileSize(int handle);

/// @param handle An open data file.
/// @return 1 when the position is at the end (nothing is left to read), 0 before it;
///         -1 for an invalid handle.
int IsDataFileAtEnd(int handle);

/// Closes a data file; its handle is invalid afterwards.
/// @param handle An open data file.
/// @return 0; -1 for an invalid handle (one never opened, or already closed).
int CloseDataFile(int handle);

/// Reads a whole file into memory.
/// @param path As OpenDataFile's.
/// @param bytes Receives the file's bytes (empty for an empty file); unchanged on
///        failure.
/// @return 0; -1 when the file cannot be opened or read whole, when `bytes` is null
///         or when the file does not fit in memory.
int LoadDataFile(const char* path, std::string* bytes);

/// @}
