// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)
// Windows has no FIFO to wait on: a device opens without blocking and is refused by its type.
int OpenForReading(const std::filesystem::path &path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY); }
using FileStatus = struct _stat64;
int Status(int fd, FileStatus *status) { return _fstat64(fd, status); }
long long ReadSome(int fd, char *into, std::size_t count) { return _read(fd, into, unsigned(count)); }
int Close(int fd) { return _close(fd); }
#else
// Without O_NONBLOCK, opening a FIFO waits until something opens it for writing, maybe forever.
int OpenForReading(const std::filesystem::path &path)
{
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
using FileStatus = struct stat;
int Status(int fd, FileStatus *status) { return fstat(fd, status); }
long long ReadSome(int fd, char *into, std::size_t count) { return read(fd, into, count); }
int Close(int fd) { return close(fd); }
#endif

} // namespace

FileProblem ProblemFromSystemError(int error)
{
    switch (error) {
    case 0:
        return FileProblem::None;
    case ENOENT:
    case ENOTDIR:
        return FileProblem::NotFound;
    case EACCES:
    case EPERM:
        return FileProblem::NoPermission;
    case EISDIR:
        return FileProblem::IsFolder;
    case ENXIO:
    case ENODEV:
        return FileProblem::NotRegular;
    case EFBIG:
        return FileProblem::TooLarge;
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
        return FileProblem::NoSpace;
    case EROFS:
        return FileProblem::ReadOnly;
    default:
        return FileProblem::Other;
    }
}

FileBytes ReadFileBytes(const std::filesystem::path &path, std::size_t limit)
{
    FileBytes file;
    const int fd = OpenForReading(path);
    if (fd < 0) {
        file.problem = ProblemFromSystemError(errno);
#if defined(_WIN32)
        // Windows denies opening a folder as "access denied": it is told by its type.
        std::error_code error;
        if (file.problem == FileProblem::NoPermission && std::filesystem::is_directory(path, error))
            file.problem = FileProblem::IsFolder;
#endif
        return file;
    }
    FileStatus status{};
    if (Status(fd, &status) != 0) {
        file.problem = ProblemFromSystemError(errno);
    } else if ((status.st_mode & S_IFMT) == S_IFDIR) {
        file.problem = FileProblem::IsFolder;
    } else if ((status.st_mode & S_IFMT) != S_IFREG) {
        file.problem = FileProblem::NotRegular;
    } else {
        file.size = std::uint64_t(status.st_size);
        if (*file.size > limit)
            file.problem = FileProblem::TooLarge;
    }
    // One byte past the limit tells that a file grew past it since its size was read.
    for (char chunk[16384]; file.problem == FileProblem::None && file.bytes.size() <= limit;) {
        const long long got = ReadSome(fd, chunk, std::min(sizeof chunk, limit + 1 - file.bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            file.problem = ProblemFromSystemError(errno);
        if (got <= 0)
            break;
        file.bytes.append(chunk, std::size_t(got));
    }
    if (file.problem == FileProblem::None && file.bytes.size() > limit) {
        file.problem = FileProblem::TooLarge;
        file.size.reset();
    }
    if (file.problem != FileProblem::None)
        file.bytes.clear();
    Close(fd);
    return file;
}
