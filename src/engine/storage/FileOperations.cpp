#include "engine/storage/FileOperations.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Storage {

int PosixFileOperations::CreateExclusive(const std::filesystem::path& path)
{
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

IFileOperations& DefaultFileOperations() noexcept
{
    static PosixFileOperations operations;
    return operations;
}

} // namespace Engine::Storage
