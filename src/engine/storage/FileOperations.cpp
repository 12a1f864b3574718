/*
 * Hands each file step of the storage code to one system call and returns its result and errno
 * unchanged, so looping over short writes, retrying and reporting are the caller's work.
 * RenameNoReplace alone has a second way of doing its job.
 */
#include "engine/storage/FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Storage {

int PosixFileOperations::CreateExclusive(const std::filesystem::path& path)
{
    // O_EXCL fails with EEXIST on any existing name, even a dangling link, so a file already there
    // is never opened.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

ssize_t PosixFileOperations::Write(int descriptor, const void* data, std::size_t size)
{
    return ::write(descriptor, data, size);
}

int PosixFileOperations::Sync(int descriptor) { return ::fsync(descriptor); }

int PosixFileOperations::Close(int descriptor) { return ::close(descriptor); }

int PosixFileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str());
}

int PosixFileOperations::Remove(const std::filesystem::path& path) { return ::unlink(path.c_str()); }

int PosixFileOperations::OpenFolder(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int IFileOperations::OpenForReading(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

int IFileOperations::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two errors are taken as "flag not supported"; any other, EEXIST included, is the final
    // answer.
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // File systems without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return -1;
    }
    // The new name exists before the old one goes, so the content stays reachable throughout.
    return ::unlink(from.c_str());
}

IFileOperations& DefaultFileOperations() noexcept
{
    static PosixFileOperations operations;
    return operations;
}

} // namespace Engine::Storage
