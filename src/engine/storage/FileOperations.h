#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/types.h>

namespace Engine::Storage {

// The low-level file operations the atomic write is made of. They behave as their POSIX namesakes:
// a negative result means failure and errno says why. Tests put an implementation in between that fails
// on purpose (short writes, a full disk, a refused permission) to prove no old file is ever damaged.
class IFileOperations {
public:
    virtual ~IFileOperations() = default;

    // Creates a new file exclusively for writing; returns a descriptor.
    virtual int CreateExclusive(const std::filesystem::path& path) = 0;
    virtual ssize_t Write(int descriptor, const void* data, std::size_t size) = 0;
    virtual int Sync(int descriptor) = 0;
    virtual int Close(int descriptor) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Remove(const std::filesystem::path& path) = 0;
    // Opens a folder so that Sync can make a rename inside it durable.
    virtual int OpenFolder(const std::filesystem::path& path) = 0;
    // Opens a file for reading without waiting: a FIFO opens at once instead of blocking until a writer
    // comes, so the reader can see what it is and refuse it.
    virtual int OpenForReading(const std::filesystem::path& path);
    // A rename that fails with EEXIST instead of replacing an existing `to`.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The real operations on the local file system.
class PosixFileOperations final : public IFileOperations {
public:
    int CreateExclusive(const std::filesystem::path& path) override;
    ssize_t Write(int descriptor, const void* data, std::size_t size) override;
    int Sync(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& path) override;
    int OpenFolder(const std::filesystem::path& path) override;
};

// The operations every write uses unless a caller passes others.
[[nodiscard]] IFileOperations& DefaultFileOperations() noexcept;

} // namespace Engine::Storage
