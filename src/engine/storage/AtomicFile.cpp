/*
 * Replaces a file so that readers find either the old content or the complete new one. The data
 * goes into a temporary file beside the target, which is synced, closed and renamed over it, and
 * then the folder is synced. A failure up to the rename leaves the target as it was; a later one
 * throws although the new content is in place. Each write first clears out leftovers of
 * interrupted ones, told apart by the process id in their names and by a locked set of the paths
 * this process is writing.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/storage/StorageError.h"

#include "engine/core/Debug.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine::Storage {
namespace {

// Zero gets its own text because strerror(0) reads like a success, which would be confusing in a
// failure message.
std::string Describe(int error)
{
    return error == 0 ? std::string("unknown error") : std::string(std::strerror(error));
}

[[noreturn]] void Fail(const std::filesystem::path& target, std::string_view step, const std::string& reason)
{
    throw StorageError("could not write " + target.string() + " (" + std::string(step) + "): " + reason);
}

// The temporary files this process is writing right now, which no clean-up may take.
struct ActiveTemporaries {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};

ActiveTemporaries& Active()
{
    static ActiveTemporaries active;
    return active;
}

// Keeps one path registered for as long as it lives. The destructor sets an empty path, which only
// erases, so the entry also goes when Fail throws out of the write.
class ActiveTemporary final {
public:
    ActiveTemporary() = default;
    ActiveTemporary(const ActiveTemporary&) = delete;
    ActiveTemporary& operator=(const ActiveTemporary&) = delete;
    ~ActiveTemporary() { Set({}); }

    void Set(const std::filesystem::path& path)
    {
        const std::lock_guard lock(Active().mutex);
        if (!_path.empty()) {
            Active().paths.erase(_path);
        }
        _path = path;
        if (!_path.empty()) {
            Active().paths.insert(_path);
        }
    }

private:
    std::filesystem::path _path;
};

constexpr std::string_view TemporaryMark = ".tmp-";

// The process id in "<pid>-<serial>-<attempt>", the rest of a temporary file's name after the mark.
std::optional<pid_t> WriterOf(std::string_view rest)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // "4711-3-0" gives 4711. "4711" has no dash after the number, and "-5-1-0" parses as a
    // negative id, so both are refused. The comparison with the end comes before *end is read.
    if (error != std::errc{} || pid <= 0 || end == rest.data() + rest.size() || *end != '-') {
        return std::nullopt;
    }
    for (const char* c = end; c != rest.data() + rest.size(); ++c) {
        if (*c != '-' && (*c < '0' || *c > '9')) {
            return std::nullopt;
        }
    }
    return pid;
}

// Signal 0 delivers nothing and just tests whether the process exists. Any error but ESRCH counts
// as alive; EPERM, for one, means a process of another user.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::filesystem::path TemporaryName(const std::filesystem::path& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const unsigned serial = counter.fetch_add(1, std::memory_order_relaxed);
    std::filesystem::path name = target;
    // Appends to the file name itself, as in "save.json.tmp-4711-3-0", so the file stays in the
    // target's folder and the rename stays within it. The serial separates writes of this process.
    // The shape must keep matching TemporaryMark and WriterOf, or leftovers are no longer
    // recognised.
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial) + "-" + std::to_string(attempt);
    return name;
}

// Closes and deletes a temporary file that will not become the target. Errors here are not reported:
// the write has already failed and that first reason is the one that matters.
void Discard(IFileOperations& operations, int descriptor, const std::filesystem::path& temporary)
{
    if (descriptor >= 0) {
        operations.Close(descriptor);
    }
    operations.Remove(temporary);
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data,
    IFileOperations& operations)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    RemoveStaleTemporaryFiles(target, operations);

    std::filesystem::path temporary;
    ActiveTemporary active;
    int descriptor = -1;
    // Only a name that is already taken leads to another attempt; other errors, such as a missing
    // folder, fail at once.
    for (unsigned attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
        // Registered before it is created: the other way round, a clean-up in another thread could
        // meet a file with this process's id that is not in the set, and delete it.
        active.Set(temporary);
        descriptor = operations.CreateExclusive(temporary);
        const int error = errno;
        if (descriptor < 0 && error != EEXIST) {
            Fail(target, "creating the temporary file " + temporary.string(), Describe(error));
        }
    }
    if (descriptor < 0) {
        Fail(target, "creating the temporary file", "every temporary name is taken");
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t written = 0;
    // A write may accept only part of the data: if 6 of 10 bytes go through, the next round offers
    // the 4 from offset 6. Empty data skips the loop and produces an empty file.
    while (written < data.size()) {
        // Cleared so that a result of 0, which need not set errno, is not explained by an older
        // error.
        errno = 0;
        const ssize_t result = operations.Write(descriptor, bytes + written, data.size() - written);
        if (result < 0) {
            const int error = errno;
            if (error == EINTR) {
                continue;
            }
            Discard(operations, descriptor, temporary);
            Fail(target, "writing the temporary file", Describe(error));
        }
        if (result == 0) {
            // A write that makes no progress would loop forever; a full disk usually looks like this.
            const int error = errno;
            Discard(operations, descriptor, temporary);
            Fail(target, "writing the temporary file",
                "only " + std::to_string(written) + " of " + std::to_string(data.size()) + " bytes were written"
                    + (error != 0 ? ": " + Describe(error) : std::string()));
        }
        written += static_cast<std::size_t>(result);
    }

    // The sync has to precede the rename; otherwise a crash could leave the target's name on
    // content that had not reached the disk.
    if (operations.Sync(descriptor) != 0) {
        const int error = errno;
        Discard(operations, descriptor, temporary);
        Fail(target, "syncing the temporary file", Describe(error));
    }
    if (operations.Close(descriptor) != 0) {
        const int error = errno;
        // The -1 keeps Discard from closing the descriptor a second time, when its number may
        // already belong to another file.
        Discard(operations, -1, temporary);
        Fail(target, "closing the temporary file", Describe(error));
    }
    if (operations.Rename(temporary, target) != 0) {
        const int error = errno;
        Discard(operations, -1, temporary);
        Fail(target, "replacing it with the temporary file", Describe(error));
    }

    // The new content is in place now; what remains is making the rename durable.
    const int folderDescriptor = operations.OpenFolder(folder);
    if (folderDescriptor < 0) {
        const int error = errno;
        Fail(target, "opening its folder to sync the rename", Describe(error));
    }
    const int syncResult = operations.Sync(folderDescriptor);
    // Saved before Close, which may change errno.
    const int syncError = errno;
    operations.Close(folderDescriptor);
    // Some file systems cannot sync a folder at all; they report EINVAL and order renames anyway.
    if (syncResult != 0 && syncError != EINVAL) {
        Fail(target, "syncing its folder after the rename", Describe(syncError));
    }
}

void WriteTextAtomically(const std::filesystem::path& target, std::string_view text, IFileOperations& operations)
{
    WriteFileAtomically(target, std::as_bytes(std::span(text.data(), text.size())), operations);
}

// Goes through the folder first and deletes afterwards, so the listing does not change under the
// iterator. Failures are swallowed because this is a side task that must not stop the write: an
// unreadable folder ends the loop through the error code, and an exception gives 0.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& target, IFileOperations& operations) noexcept
{
    try {
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        const std::string prefix = target.filename().string() + std::string(TemporaryMark);
        std::vector<std::filesystem::path> stale;
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            // A name no longer than the prefix has nothing after the mark to read a process id
            // from.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            const std::optional<pid_t> writer = WriterOf(std::string_view(name).substr(prefix.size()));
            if (!writer) {
                continue;
            }
            if (*writer == ::getpid()) {
                // The process id may be an earlier process's that had the same one (a container's
                // first process always has it): only what this process is writing now is alive.
                const std::lock_guard lock(Active().mutex);
                if (Active().paths.contains(folder / name)) {
                    continue;
                }
            } else if (!ProcessIsGone(*writer)) {
                continue;
            }
            stale.push_back(folder / name);
        }
        std::size_t removed = 0;
        for (const auto& path : stale) {
            // Only successful removals count, so a file that could not be deleted appears in
            // neither the log nor the result.
            removed += operations.Remove(path) == 0 ? 1 : 0;
        }
        if (removed > 0) {
            Debug::Log("Removed " + std::to_string(removed) + " temporary " + (removed == 1 ? "file" : "files")
                + " that an interrupted write of " + target.string() + " left behind");
        }
        return removed;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace Engine::Storage
