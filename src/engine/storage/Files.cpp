/*
 * Reads whole files under a size limit, asks what is at a path, creates folders and moves files
 * aside without overwriting. Both public readers share ReadWhole, which opens first, then checks
 * the kind and size of what it opened, and only then reads. Reading, creating and moving turn a
 * failure into a StorageError, while the three queries answer with a plain bool and never throw.
 */
#include "engine/storage/Files.h"

#include "engine/storage/StorageError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine::Storage {
namespace {

[[noreturn]] void ReadFailed(const std::filesystem::path& path, const std::string& reason)
{
    throw StorageError("could not read " + path.string() + ": " + reason);
}

std::string KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no regular file";
}

// Closes the descriptor on every way out.
class Descriptor final {
public:
    explicit Descriptor(int descriptor) noexcept : _descriptor(descriptor) {}
    ~Descriptor()
    {
        // A failed open is held here as a negative number, and there is nothing to close then.
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const noexcept { return _descriptor; }

private:
    int _descriptor;
};

// Works for any Buffer with reserve, size and insert at the end; here a string and a byte vector.
template <typename Buffer>
Buffer ReadWhole(const std::filesystem::path& path, std::size_t maxBytes, IFileOperations& operations)
{
    const Descriptor file(operations.OpenForReading(path));
    if (file.Get() < 0) {
        ReadFailed(path, std::strerror(errno));
    }
    struct stat status {};
    // Asking the open descriptor instead of the path means the checks hold for the very file that
    // is read, even if the name is given to another one meanwhile.
    if (::fstat(file.Get(), &status) != 0) {
        ReadFailed(path, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        ReadFailed(path, "it is " + KindOf(status.st_mode) + ", not a file");
    }
    const auto tooLarge = [&](std::uintmax_t size) {
        ReadFailed(path,
            "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes)
                + " such a file may have");
    };
    // Refusing by the measured size comes before the reserve below, so a huge file costs no
    // memory.
    if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        tooLarge(static_cast<std::uintmax_t>(status.st_size));
    }
    Buffer content;
    content.reserve(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
    char chunk[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count < 0) {
            // A signal interrupted the read before any data came; nothing is lost by asking again.
            if (errno == EINTR) {
                continue;
            }
            ReadFailed(path, std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        // The file may have grown since it was measured.
        if (content.size() + static_cast<std::size_t>(count) > maxBytes) {
            // The size reported here is what was read so far, not the file's full size: with
            // maxBytes 20000 and a file that grew past 32768, two full chunks give 32768 and the
            // read stops there.
            tooLarge(content.size() + static_cast<std::size_t>(count));
        }
        content.insert(content.end(), chunk, chunk + count);
    }
    return content;
}

} // namespace

std::string ReadAllText(const std::filesystem::path& path, std::size_t maxBytes, IFileOperations& operations)
{
    return ReadWhole<std::string>(path, maxBytes, operations);
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path, std::size_t maxBytes,
    IFileOperations& operations)
{
    return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes, operations);
}

bool FileExists(const std::filesystem::path& path) noexcept
{
    // With an error code the query does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool FolderExists(const std::filesystem::path& path) noexcept
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool AnythingAt(const std::filesystem::path& path) noexcept
{
    struct stat status {};
    // lstat looks at a link itself, so a dangling one counts. Errors other than a missing name or
    // parent, such as a refused permission, also count as something being there.
    return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void CreateFolder(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw StorageError("could not create the folder " + path.string() + ": " + error.message());
    }
    // Success is confirmed by looking, so a caller can rely on a folder being there on return.
    if (!FolderExists(path)) {
        throw StorageError("could not create the folder " + path.string() + ": a file has that name");
    }
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag, IFileOperations& operations)
{
    for (unsigned n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += "." + std::string(tag) + "-" + std::to_string(n);
        // The rename itself tests whether the name is free. Checking first and renaming afterwards
        // would let another process take the name in between.
        if (operations.RenameNoReplace(path, aside) == 0) {
            return aside;
        }
        // Saved at once, because building the message below may change errno.
        const int error = errno;
        if (error != EEXIST) {
            throw StorageError(
                "could not move " + path.string() + " aside to " + aside.string() + ": " + std::strerror(error));
        }
    }
    throw StorageError("could not move " + path.string() + " aside: every name for it is taken");
}

} // namespace Engine::Storage
