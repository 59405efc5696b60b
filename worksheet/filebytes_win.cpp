// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filesystemcalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The C runtime's status has whole seconds and no file index: the handle's information tells more.
std::optional<FileStamp> HandleStamp(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    // A failed open can be passed straight in: StampOf and StampOfOpen both rely on this test
    // instead of checking the handle themselves.
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    // The high half is widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
    // File times count steps of 100 nanoseconds, hence the factor of 100.
    return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                     join(info.nFileSizeHigh, info.nFileSizeLow),
                     std::int64_t(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) * 100)};
}

// For calls that report through GetLastError, such as MoveFileExW; the C runtime's calls set errno
// and go through ProblemFromSystemError.
FileProblem ProblemFromWindowsError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileProblem::NotFound;
    case ERROR_ACCESS_DENIED:
    // Another program holding the file open or locked is told as a denial too.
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

} // namespace

namespace filesystemcalls {

// Windows has no FIFO to wait on: a device opens without blocking and is refused by its type.
int OpenForReading(const std::filesystem::path &path) { return _wopen(path.c_str(), _O_RDONLY | _O_BINARY); }
int Status(int fd, FileStatus *status) { return _fstat64(fd, status); }
int PathStatus(const std::filesystem::path &path, FileStatus *status) { return _wstat64(path.c_str(), status); }
long long ReadSome(int fd, char *into, std::size_t count) { return _read(fd, into, unsigned(count)); }
long long WriteSome(int fd, const char *from, std::size_t count)
{
    // _write returns an int, so one call is capped at 1 GiB to keep its count in range. A larger
    // request is written in part, and the caller has to go on from the count returned.
    return _write(fd, from, unsigned(std::min<std::size_t>(count, 1u << 30)));
}
int Close(int fd) { return _close(fd); }

FileStamp StampOfOpen(int fd, const FileStatus &status)
{
    // The descriptor still owns this handle, so it is not closed here.
    if (const std::optional<FileStamp> stamp = HandleStamp(HANDLE(_get_osfhandle(fd))))
        return *stamp;
    // Without handle information the stamp is coarser: no device or inode, and whole seconds
    // scaled to nanoseconds.
    return {0, 0, std::uint64_t(status.st_size), std::int64_t(status.st_mtime) * 1000000000};
}

bool MayWrite(const std::filesystem::path &path) { return _waccess(path.c_str(), 2) == 0; }

std::vector<NativeName> NamesStartingWith(const std::filesystem::path &folder, const NativeName &prefix)
{
    std::vector<NativeName> names;
    WIN32_FIND_DATAW found{};
    // The system does the matching and ignores case, unlike the byte comparison on POSIX.
    const std::filesystem::path pattern = folder / (prefix + L"*");
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    // A folder that cannot be searched and one without a match both give an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled in the first match, so it is stored before the next is
    // asked for.
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

bool ProcessRuns(unsigned long number)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(number));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER; // no such process; else another's, running
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so the exit
    // code decides.
    const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

// Windows has no unnamed file that can be named later: the file is named from the start.
NewFile CreateNew(const std::filesystem::path &, const std::filesystem::path &fallbackName)
{
    // _O_EXCL makes a taken name fail instead of overwriting that file. The name is returned even
    // then, so fd must be checked before Discard, which would delete the other file.
    return {_wopen(fallbackName.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE),
            fallbackName};
}

FileProblem Settle(int fd, const FileStatus *)
{
    // The data must reach the disk before Publish moves the name over the target.
    if (_commit(fd) != 0)
        return ProblemFromSystemError(errno);
    return FileProblem::None;
}

FileProblem Publish(NewFile &file, const std::filesystem::path &, const std::filesystem::path &target)
{
    // An open file cannot be moved: it is closed first.
    const bool closed = _close(file.fd) == 0;
    // Cleared even when closing failed, so that Discard does not close the descriptor a second
    // time.
    file.fd = -1;
    FileProblem problem = closed ? FileProblem::None : ProblemFromSystemError(errno);
    if (problem == FileProblem::None &&
        !MoveFileExW(file.name.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        problem = ProblemFromWindowsError(GetLastError());
    // The move did not happen, so only the new file is removed and the target stays.
    if (problem != FileProblem::None)
        Discard(file);
    return problem;
}

void Discard(NewFile &file)
{
    // Closed before the unlink, because Windows refuses to delete a file the C runtime holds open.
    if (file.fd >= 0)
        _close(file.fd);
    file.fd = -1;
    _wunlink(file.name.c_str());
}

} // namespace filesystemcalls

std::optional<FileStamp> StampOf(const std::filesystem::path &path)
{
    // Opened for its attributes only, sharing everything: no other program is held back.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // FILE_FLAG_BACKUP_SEMANTICS lets folders be opened as well, so a folder also gets a stamp.
    const std::optional<FileStamp> stamp = HandleStamp(handle);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    return stamp;
}
