// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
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
int PathStatus(const std::filesystem::path &path, FileStatus *status) { return _wstat64(path.c_str(), status); }
std::int64_t ModifiedNanoseconds(const FileStatus &status) { return std::int64_t(status.st_mtime) * 1000000000; }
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
int PathStatus(const std::filesystem::path &path, FileStatus *status) { return stat(path.c_str(), status); }
std::int64_t ModifiedNanoseconds(const FileStatus &status)
{
    return std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}
#endif

#if defined(_WIN32)
// The C runtime's status has whole seconds and no file index: the handle's information tells more.
std::optional<FileStamp> HandleStamp(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
    return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                     join(info.nFileSizeHigh, info.nFileSizeLow),
                     std::int64_t(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) * 100)};
}
#endif

FileStamp StampOfOpen(int fd, const FileStatus &status)
{
#if defined(_WIN32)
    if (const std::optional<FileStamp> stamp = HandleStamp(HANDLE(_get_osfhandle(fd))))
        return *stamp;
    return {0, 0, std::uint64_t(status.st_size), ModifiedNanoseconds(status)};
#else
    (void)fd;
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
            ModifiedNanoseconds(status)};
#endif
}

long long WriteSome(int fd, const char *from, std::size_t count)
{
#if defined(_WIN32)
    return _write(fd, from, unsigned(std::min<std::size_t>(count, 1u << 30)));
#else
    return write(fd, from, count);
#endif
}

// A hidden name beside the target, which no other save picks at the same time.
std::filesystem::path TemporaryBeside(const std::filesystem::path &target)
{
    static std::atomic<unsigned> counter{0};
    const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::filesystem::path name = ".";
    name += target.filename();
    std::string suffix(1, '.');
    suffix.append(std::to_string(clock % 1000000007ULL)).append(1, '-').append(std::to_string(++counter));
    name += suffix;
    name += ".part";
    return target.parent_path() / name;
}

#if defined(_WIN32)
FileProblem ProblemFromWindowsError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileProblem::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileProblem::NoPermission;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileProblem::NoSpace;
    case ERROR_WRITE_PROTECT:
        return FileProblem::ReadOnly;
    default:
        return FileProblem::Other;
    }
}
#endif

// Where the bytes go: the file a symbolic link leads to, so that the link stays a link.
std::filesystem::path SaveTarget(const std::filesystem::path &path)
{
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            return resolved;
    }
    return path;
}

// The new file takes the old one's place; the system makes the step whole, and durable once the
// folder is synced.
FileProblem Replace(const std::filesystem::path &from, const std::filesystem::path &to)
{
#if defined(_WIN32)
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ProblemFromWindowsError(GetLastError());
#else
    if (rename(from.c_str(), to.c_str()) != 0)
        return ProblemFromSystemError(errno);
    std::filesystem::path folder = to.parent_path();
    if (folder.empty())
        folder = ".";
    // A file system that cannot sync a folder (EINVAL) keeps the rename all the same.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
#endif
    return FileProblem::None;
}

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
        FileStatus status{};
        // Windows opens no folder: it answers "access denied".
        if (file.problem == FileProblem::NoPermission && PathStatus(path, &status) == 0 &&
            (status.st_mode & S_IFMT) == S_IFDIR)
            file.problem = FileProblem::IsFolder;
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
        file.stamp = StampOfOpen(fd, status);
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
    if (file.problem != FileProblem::None) {
        file.bytes.clear();
        file.stamp.reset();
    }
    Close(fd);
    return file;
}

std::optional<FileStamp> StampOf(const std::filesystem::path &path)
{
#if defined(_WIN32)
    // Opened for its attributes only, sharing everything: no other program is held back.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const std::optional<FileStamp> stamp = HandleStamp(handle);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    return stamp;
#else
    FileStatus status{};
    if (PathStatus(path, &status) != 0)
        return std::nullopt;
    return StampOfOpen(-1, status);
#endif
}

FileWriting WriteFileBytes(const std::filesystem::path &path, std::string_view bytes)
{
    FileWriting written;
    const std::filesystem::path target = SaveTarget(path);
    FileStatus old{};
    const bool replacing = PathStatus(target, &old) == 0;
    if (!replacing && errno != ENOENT) {
        written.problem = ProblemFromSystemError(errno);
        return written;
    }
    if (replacing) {
        if ((old.st_mode & S_IFMT) != S_IFREG) {
            written.problem = (old.st_mode & S_IFMT) == S_IFDIR ? FileProblem::IsFolder : FileProblem::NotRegular;
            return written;
        }
        // The rename needs only the folder's permission; the user's say over the file is its own.
#if defined(_WIN32)
        if (_waccess(target.c_str(), 2) != 0) {
#else
        if (access(target.c_str(), W_OK) != 0) {
#endif
            written.problem = ProblemFromSystemError(errno);
            return written;
        }
    }
    const std::filesystem::path temporary = TemporaryBeside(target);
#if defined(_WIN32)
    const int fd = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
#endif
    if (fd < 0) {
        written.problem = ProblemFromSystemError(errno);
        return written;
    }
    for (std::size_t done = 0; written.problem == FileProblem::None && done < bytes.size();) {
        const long long now = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            written.problem = now < 0 ? ProblemFromSystemError(errno) : FileProblem::NoSpace;
        else
            done += std::size_t(now); // a short write is retried, and the next one tells why it stopped
    }
#if defined(_WIN32)
    if (written.problem == FileProblem::None && _commit(fd) != 0)
        written.problem = ProblemFromSystemError(errno);
#else
    if (written.problem == FileProblem::None && replacing) {
        // The old file's mode, and its owner when the program may give it (as root): a file kept
        // read-only or private stays so.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && (old.st_mode & (S_ISUID | S_ISGID)) != 0)
            old.st_mode &= ~mode_t(S_ISUID | S_ISGID);
        if (fchmod(fd, old.st_mode & 07777) != 0)
            written.problem = ProblemFromSystemError(errno);
    }
    // The data on the disk before the name points at it: a power cut leaves old or new, never empty.
    if (written.problem == FileProblem::None && fsync(fd) != 0)
        written.problem = ProblemFromSystemError(errno);
#endif
    FileStatus status{};
    if (written.problem == FileProblem::None && Status(fd, &status) == 0)
        written.stamp = StampOfOpen(fd, status);
    if (Close(fd) != 0 && written.problem == FileProblem::None)
        written.problem = ProblemFromSystemError(errno);
    if (written.problem == FileProblem::None)
        written.problem = Replace(temporary, target);
    if (written.problem != FileProblem::None) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        written.stamp.reset();
    }
    return written;
}
