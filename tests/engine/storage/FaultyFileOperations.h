#pragma once

#include "engine/storage/FileOperations.h"

#include <cerrno>
#include <cstddef>
#include <optional>

namespace TestSupport {

// Real file operations with one fault put in on purpose: the chosen step fails with the chosen errno,
// or a write stops after a given number of bytes, the way a filling disk behaves.
class FaultyFileOperations final : public Engine::Storage::IFileOperations {
public:
    enum class Step {
        None,
        CreateExclusive,
        Write,
        Sync,
        Close,
        Rename,
        OpenFolder,
        SyncFolder,
        OpenForReading,
        MoveAside
    };

    Step FailAt = Step::None;
    // A second step that fails the same way.
    Step AlsoFailAt = Step::None;
    int Errno = EIO;
    // With a write fault: the bytes that get through before the fault (a short write).
    std::size_t BytesBeforeFault = 0;
    // A write fault that returns 0 instead of -1: no progress and no reason.
    bool FaultReturnsZero = false;
    // When set, a read or move-aside fault hits this path only, and the others go through.
    std::filesystem::path FaultPath;

    int CreateExclusive(const std::filesystem::path& path) override
    {
        if (Fails(Step::CreateExclusive)) {
            errno = Errno;
            return -1;
        }
        return _real.CreateExclusive(path);
    }
    ssize_t Write(int descriptor, const void* data, std::size_t size) override
    {
        if (!Fails(Step::Write)) {
            return _real.Write(descriptor, data, size);
        }
        if (_written < BytesBeforeFault) {
            const std::size_t part = std::min(size, BytesBeforeFault - _written);
            const ssize_t result = _real.Write(descriptor, data, part);
            _written += result > 0 ? static_cast<std::size_t>(result) : 0;
            return result;
        }
        if (FaultReturnsZero) {
            errno = 0;
            return 0;
        }
        errno = Errno;
        return -1;
    }
    int Sync(int descriptor) override
    {
        const bool folder = descriptor == _folderDescriptor;
        if ((Fails(Step::Sync) && !folder) || (Fails(Step::SyncFolder) && folder)) {
            errno = Errno;
            return -1;
        }
        return _real.Sync(descriptor);
    }
    int Close(int descriptor) override
    {
        const int result = _real.Close(descriptor);
        if (Fails(Step::Close) && descriptor != _folderDescriptor) {
            errno = Errno;
            return -1;
        }
        return result;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (Fails(Step::Rename)) {
            errno = Errno;
            return -1;
        }
        return _real.Rename(from, to);
    }
    int Remove(const std::filesystem::path& path) override { return _real.Remove(path); }
    int OpenFolder(const std::filesystem::path& path) override
    {
        if (Fails(Step::OpenFolder)) {
            errno = Errno;
            return -1;
        }
        _folderDescriptor = _real.OpenFolder(path);
        return _folderDescriptor;
    }
    int OpenForReading(const std::filesystem::path& path) override
    {
        if (Fails(Step::OpenForReading) && (FaultPath.empty() || path == FaultPath)) {
            errno = Errno;
            return -1;
        }
        return _real.OpenForReading(path);
    }
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (Fails(Step::MoveAside) && (FaultPath.empty() || from == FaultPath)) {
            errno = Errno;
            return -1;
        }
        return _real.RenameNoReplace(from, to);
    }

private:
    [[nodiscard]] bool Fails(Step step) const noexcept { return FailAt == step || AlsoFailAt == step; }

    Engine::Storage::PosixFileOperations _real;
    std::size_t _written = 0;
    int _folderDescriptor = -1;
};

} // namespace TestSupport
