// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The bytes of a file the user named, read so that nothing can block or flood the program: only a
// regular file is read (a FIFO, socket, device or folder is refused before any byte is read, and
// opening never waits for a writer), and no more than a limit. Why a file could not be read or
// written is told by its kind, for the program to say in its own words.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

enum class FileProblem {
    None,
    NotFound,     // no such file, or a folder on its path is missing
    NoPermission, // the system denies access
    IsFolder,
    NotRegular, // a FIFO, socket or device
    TooLarge,   // more bytes than the reader's limit
    NoSpace,    // the disk or the user's quota is full
    ReadOnly,   // a read-only file system
    Other,      // any other failure of the system
};

// The problem a system error number (errno) stands for.
FileProblem ProblemFromSystemError(int error);

struct FileBytes {
    FileProblem problem = FileProblem::None;
    std::string bytes; // when read
    // The file's size as the system gives it; none when it is not a regular file, or when it grew
    // past the limit while being read.
    std::optional<std::uint64_t> size;
};

// Reads the whole file when it is a regular file of at most limit bytes.
FileBytes ReadFileBytes(const std::filesystem::path &path, std::size_t limit);
