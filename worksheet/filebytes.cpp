// SPDX-FileCopyrightText: 2026 Rectarrays developers
// SPDX-License-Identifier: MIT

#include "filebytes.h"

#include "filesystemcalls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

using namespace filesystemcalls;

namespace {

// A hidden name beside the target, which no other save picks at the same time; the process's number
// in it tells a later save whether its writer still runs.
std::filesystem::path TemporaryBeside(const std::filesystem::path &target)
{
    static std::atomic<unsigned> counter{0};
    const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::filesystem::path name = ".";
    name += target.filename();
    std::string suffix(1, '.');
    suffix.append(std::to_string(ProcessNumber())).append(1, '-');
    suffix.append(std::to_string(clock % 1000000007ULL)).append(1, '-').append(std::to_string(++counter));
    name += suffix;
    name += ".part";
    return target.parent_path() / name;
}

// Removes the temporary files an earlier save of the target left when it was killed half-way:
// those whose writer no longer runs.
void RemoveLeftovers(const std::filesystem::path &target)
{
    // In the system's form of a name: a name beyond ASCII has no narrow form on Windows.
    NativeName prefix(1, '.');
    prefix.append(target.filename().native()).append(1, '.');
    const NativeName suffix = std::filesystem::path(".part").native();
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    for (const NativeName &name : NamesStartingWith(folder, prefix)) {
        if (name.size() <= prefix.size() + suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // The writer's number, then '-': else the name is none a save gives. Held below 2^40, so
        // that no run of digits overflows it.
        unsigned long long writer = 0;
        std::size_t at = prefix.size();
        for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at)
            writer = std::min(writer * 10 + static_cast<unsigned long long>(name[at] - '0'), 1ULL << 40);
        if (at == prefix.size() || at >= name.size() || name[at] != '-')
            continue;
        // A number no process can have (an older version's clock) has no writer either.
        if (writer != ProcessNumber() && (writer > 0x7fffffffULL || !ProcessRuns(static_cast<unsigned long>(writer)))) {
            std::error_code ignored;
            std::filesystem::remove(folder / name, ignored);
        }
    }
}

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
#if defined(ELOOP)
    case ELOOP:
        return FileProblem::LinkLoop;
#endif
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

bool IsSameFile(const std::filesystem::path &one, const std::filesystem::path &other)
{
    const std::optional<FileStamp> first = StampOf(one);
    const std::optional<FileStamp> second = StampOf(other);
    // Without a file index (FAT under some systems) nothing tells two files apart: none is the same.
    return first && second && first->inode != 0 && first->device == second->device && first->inode == second->inode;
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
        if (!MayWrite(target)) {
            written.problem = ProblemFromSystemError(errno);
            return written;
        }
    }
    const std::filesystem::path temporary = TemporaryBeside(target);
    NewFile file = CreateNew(target.parent_path(), temporary);
    if (file.fd < 0) {
        written.problem = ProblemFromSystemError(errno);
        return written;
    }
    for (std::size_t done = 0; written.problem == FileProblem::None && done < bytes.size();) {
        const long long now = WriteSome(file.fd, bytes.data() + done, bytes.size() - done);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            written.problem = now < 0 ? ProblemFromSystemError(errno) : FileProblem::NoSpace;
        else
            done += std::size_t(now); // a short write is retried, and the next one tells why it stopped
    }
    if (written.problem == FileProblem::None)
        written.problem = Settle(file.fd, replacing ? &old : nullptr);
    FileStatus status{};
    if (written.problem == FileProblem::None && Status(file.fd, &status) == 0)
        written.stamp = StampOfOpen(file.fd, status);
    if (written.problem == FileProblem::None) {
        written.problem = Publish(file, temporary, target);
    } else {
        Discard(file);
    }
    if (written.problem != FileProblem::None)
        written.stamp.reset();
    else
        RemoveLeftovers(target);
    return written;
}
