// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The few system calls the file reader and writer need, one file per system
// (filebytes_posix.cpp, filebytes_win.cpp), so that filebytes.cpp says once what is done with them.

#include "filebytes.h"

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace filesystemcalls {

#if defined(_WIN32)
using FileStatus = struct _stat64;
#else
using FileStatus = struct stat;
#endif

// Opens a file for reading without waiting on it (a FIFO without a writer); -1 and errno on failure.
int OpenForReading(const std::filesystem::path &path);
int Status(int fd, FileStatus *status);
int PathStatus(const std::filesystem::path &path, FileStatus *status);
long long ReadSome(int fd, char *into, std::size_t count);
long long WriteSome(int fd, const char *from, std::size_t count);
int Close(int fd);
FileStamp StampOfOpen(int fd, const FileStatus &status);

// Whether the user may write the file itself (its folder may allow a rename where the file does not).
bool MayWrite(const std::filesystem::path &path);

// The names in the folder that begin with prefix (hidden ones too), in the system's own form of a
// name (bytes, or UTF-16 on Windows), which no conversion can fail on.
using NativeName = std::filesystem::path::string_type;
std::vector<NativeName> NamesStartingWith(const std::filesystem::path &folder, const NativeName &prefix);

// This process's number, and whether the process of that number still runs.
unsigned long ProcessNumber();
bool ProcessRuns(unsigned long number);

// The file a save writes before it takes the target's place.
struct NewFile {
    int fd = -1;
    // Its name beside the target; empty where the system makes a file with no name (O_TMPFILE), which
    // nothing outlives: a save killed before it is named leaves nothing behind.
    std::filesystem::path name;
};
// A new file in the folder: unnamed where the system can, else named fallbackName; fd -1 and
// errno on failure.
NewFile CreateNew(const std::filesystem::path &folder, const std::filesystem::path &fallbackName);
// Gives the new file the old one's mode (and owner, where the program may) when there was an old
// one, and puts its bytes on the disk.
FileProblem Settle(int fd, const FileStatus *old);
// The new file takes the target's place, durably, and is closed; on failure nothing of it is left.
// An unnamed file is first given the name fallbackName when a target is there to be replaced.
FileProblem Publish(NewFile &file, const std::filesystem::path &fallbackName, const std::filesystem::path &target);
// Closes the new file and removes any name it has: the save failed.
void Discard(NewFile &file);

} // namespace filesystemcalls
