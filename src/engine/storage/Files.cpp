#include "engine/storage/Files.h"

#include "engine/storage/StorageError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Engine::Storage {
namespace {

template <typename Buffer>
Buffer ReadWhole(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        throw StorageError("could not read " + path.string() + ": " + std::strerror(error));
    }
    Buffer content;
    char chunk[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(descriptor);
            throw StorageError("could not read " + path.string() + ": " + std::strerror(error));
        }
        if (count == 0) {
            break;
        }
        content.insert(content.end(), chunk, chunk + count);
    }
    ::close(descriptor);
    return content;
}

// A rename that fails instead of replacing an existing file.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // File systems without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return -1;
    }
    return ::unlink(from.c_str());
}

} // namespace

std::string ReadAllText(const std::filesystem::path& path) { return ReadWhole<std::string>(path); }

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path)
{
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool FileExists(const std::filesystem::path& path) noexcept
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FolderExists(const std::filesystem::path& path) noexcept
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void CreateFolder(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw StorageError("could not create the folder " + path.string() + ": " + error.message());
    }
    if (!FolderExists(path)) {
        throw StorageError("could not create the folder " + path.string() + ": a file has that name");
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag)
{
    for (unsigned n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += "." + std::string(tag) + "-" + std::to_string(n);
        if (RenameNoReplace(path, aside) == 0) {
            return aside;
        }
        const int error = errno;
        if (error != EEXIST) {
            throw StorageError(
                "could not move " + path.string() + " aside to " + aside.string() + ": " + std::strerror(error));
        }
    }
    throw StorageError("could not move " + path.string() + " aside: every name for it is taken");
}

} // namespace Engine::Storage
