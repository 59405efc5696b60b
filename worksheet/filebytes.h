// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#pragma once

// The bytes of a file the user named, read so that nothing can block or flood the program: only a
// regular file is read (a FIFO, socket, device or folder is refused before any byte is read, and
// opening never waits for a writer), and no more than a limit. A file is written whole or not at
// all, keeping its mode, and durably. Why a file could not be read or written is told by its kind,
// for the program to say in its own words.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class FileProblem {
    None,
    NotFound,     // no such file, or a folder on its path is missing
    NoPermission, // the system denies access
    IsFolder,
    NotRegular, // a FIFO, socket or device
    LinkLoop,   // symbolic links on the path lead round in a circle
    TooLarge,   // more bytes than the reader's limit
    NoSpace,    // the disk or the user's quota is full
    ReadOnly,   // a read-only file system
    Other,      // any other failure of the system
};

// The problem a system error number (errno) stands for.
FileProblem ProblemFromSystemError(int error);

// What tells one version of a file from another: a different file put in its place, or the same
// file written since.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0; // 0 where the system has none (Windows)
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

struct FileBytes {
    FileProblem problem = FileProblem::None;
    std::string bytes; // when read
    // The file's size as the system gives it; none when it is not a regular file, or when it grew
    // past the limit while being read.
    std::optional<std::uint64_t> size;
    std::optional<FileStamp> stamp; // of the file as read
};

// Reads the whole file when it is a regular file of at most limit bytes.
FileBytes ReadFileBytes(const std::filesystem::path &path, std::size_t limit);

// The stamp of the file now; none when there is no file there (or it cannot be looked at).
std::optional<FileStamp> StampOf(const std::filesystem::path &path);

// Whether the two names lead to one file, however each is spelt (./name, a symbolic link, a hard
// link): the same device and the same file on it. False when either is no file.
bool IsSameFile(const std::filesystem::path &one, const std::filesystem::path &other);

struct FileWriting {
    FileProblem problem = FileProblem::None;
    std::optional<FileStamp> stamp; // of the file as written
};

// Replaces the file (the one a symbolic link leads to) with the bytes, or makes it: the bytes go
// to a new file in the same folder, which is synced, given the old file's mode (and owner, where
// the program may), and renamed over the old one; then the folder is synced, so that the new file
// survives a power cut. A failure leaves the old file as it was and no new one behind. A file the
// user may not write is refused though its folder would allow the rename.
FileWriting WriteFileBytes(const std::filesystem::path &path, std::string_view bytes);
