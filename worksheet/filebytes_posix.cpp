// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filesystemcalls.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace filesystemcalls {

// Without O_NONBLOCK, opening a FIFO waits until something opens it for writing, maybe forever.
int OpenForReading(const std::filesystem::path &path)
{
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
int Status(int fd, FileStatus *status) { return fstat(fd, status); }
int PathStatus(const std::filesystem::path &path, FileStatus *status) { return stat(path.c_str(), status); }
long long ReadSome(int fd, char *into, std::size_t count) { return read(fd, into, count); }
long long WriteSome(int fd, const char *from, std::size_t count) { return write(fd, from, count); }
int Close(int fd) { return close(fd); }

FileStamp StampOfOpen(int, const FileStatus &status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
            std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool MayWrite(const std::filesystem::path &path) { return access(path.c_str(), W_OK) == 0; }

std::vector<NativeName> NamesStartingWith(const std::filesystem::path &folder, const NativeName &prefix)
{
    std::vector<NativeName> names;
    if (DIR *entries = opendir(folder.c_str())) {
        // Compared as the system gives them, with no allocation: a folder may hold thousands.
        while (const dirent *entry = readdir(entries))
            if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
                names.emplace_back(entry->d_name);
        closedir(entries);
    }
    return names;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

bool ProcessRuns(unsigned long number)
{
    // Another user's process answers EPERM: it runs.
    return kill(static_cast<pid_t>(number), 0) == 0 || errno != ESRCH;
}

NewFile CreateNew(const std::filesystem::path &folder, const std::filesystem::path &fallbackName)
{
#if defined(O_TMPFILE)
    // Mode 0666 as for a named file: the user's mask applies, and Settle gives an old file's mode.
    const int unnamed = open(folder.empty() ? "." : folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (unnamed >= 0)
        return {unnamed, {}};
        // A file system without unnamed files (EOPNOTSUPP, EISDIR on older kernels) gets a named one.
#endif
    return {open(fallbackName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666), fallbackName};
}

FileProblem Settle(int fd, const FileStatus *old)
{
    if (old) {
        // The old file's mode, and its owner when the program may give it (as root): a file kept
        // read-only or private stays so.
        mode_t mode = old->st_mode;
        if (fchown(fd, old->st_uid, old->st_gid) != 0 && (mode & (S_ISUID | S_ISGID)) != 0)
            mode &= ~mode_t(S_ISUID | S_ISGID);
        if (fchmod(fd, mode & 07777) != 0)
            return ProblemFromSystemError(errno);
    }
    // The data on the disk before the name points at it: a power cut leaves old or new, never empty.
    if (fsync(fd) != 0)
        return ProblemFromSystemError(errno);
    return FileProblem::None;
}

namespace {

// Gives an unnamed file a name; fails with EEXIST when the name is taken.
int LinkUnnamed(int fd, const std::filesystem::path &name)
{
    // Through /proc any user may link the file; AT_EMPTY_PATH needs a privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == EEXIST)
        return -1;
    return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

void SyncFolderOf(const std::filesystem::path &file)
{
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    // A file system that cannot sync a folder (EINVAL) keeps the new name all the same.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

} // namespace

FileProblem Publish(NewFile &file, const std::filesystem::path &fallbackName, const std::filesystem::path &target)
{
    if (file.name.empty()) {
        // A new file takes its name in one step; a file to replace needs a name to be renamed from.
        if (LinkUnnamed(file.fd, target) == 0) {
            SyncFolderOf(target);
            return close(file.fd) == 0 ? FileProblem::None : ProblemFromSystemError(errno);
        }
        if (errno != EEXIST || LinkUnnamed(file.fd, fallbackName) != 0) {
            const FileProblem problem = ProblemFromSystemError(errno);
            Discard(file);
            return problem;
        }
        file.name = fallbackName;
    }
    if (close(file.fd) != 0) {
        file.fd = -1;
        const FileProblem problem = ProblemFromSystemError(errno);
        Discard(file);
        return problem;
    }
    file.fd = -1;
    if (rename(file.name.c_str(), target.c_str()) != 0) {
        const FileProblem problem = ProblemFromSystemError(errno);
        Discard(file);
        return problem;
    }
    SyncFolderOf(target);
    return FileProblem::None;
}

void Discard(NewFile &file)
{
    if (file.fd >= 0)
        close(file.fd);
    file.fd = -1;
    if (!file.name.empty())
        unlink(file.name.c_str());
}

} // namespace filesystemcalls

std::optional<FileStamp> StampOf(const std::filesystem::path &path)
{
    filesystemcalls::FileStatus status{};
    if (filesystemcalls::PathStatus(path, &status) != 0)
        return std::nullopt;
    return filesystemcalls::StampOfOpen(-1, status);
}
