/*
 * Replaces a file in one step by writing a temporary file beside it and renaming that over the
 * target. WriteFileAtomically creates, writes, syncs, closes, renames and syncs the folder
 * strictly in that order, all through IFileOperations. Once the temporary file exists, a failure
 * up to and including the rename goes through Discard and then Fail, which throws. errno is copied
 * straight after a failed call, because the cleanup calls may overwrite it.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/storage/StorageError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace Engine::Storage {
namespace {

// Zero gets its own text, since strerror(0) would read like a success.
std::string Describe(int error)
{
    return error == 0 ? std::string("unknown error") : std::string(std::strerror(error));
}

[[noreturn]] void Fail(const std::filesystem::path& target, std::string_view step, const std::string& reason)
{
    throw StorageError("could not write " + target.string() + " (" + std::string(step) + "): " + reason);
}

// For target save.json in process 41, the third name made there gives "save.json.tmp-41-2-0" on a
// first attempt. The process id separates processes and the atomic serial separates threads;
// relaxed order is enough because only uniqueness matters. Staying beside the target keeps the
// rename within one folder.
std::filesystem::path TemporaryName(const std::filesystem::path& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const unsigned serial = counter.fetch_add(1, std::memory_order_relaxed);
    std::filesystem::path name = target;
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
    // A bare name such as "a.txt" has an empty parent path, which could not be opened for the
    // folder sync.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    std::filesystem::path temporary;
    int descriptor = -1;
    // Only a taken name is worth another try, for example a leftover of an earlier process with
    // the same id; other errors would not go away with a new name.
    for (unsigned attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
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
    // One write may accept less than it was given: if 4096 of 10000 bytes go out, the next call
    // offers the remaining 5904. Empty data skips the loop and produces an empty file.
    while (written < data.size()) {
        // A write that returns 0 need not set errno, so an old value would otherwise be reported
        // as the reason below.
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

    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on incomplete content.
    if (operations.Sync(descriptor) != 0) {
        const int error = errno;
        Discard(operations, descriptor, temporary);
        Fail(target, "syncing the temporary file", Describe(error));
    }
    if (operations.Close(descriptor) != 0) {
        const int error = errno;
        // The -1 keeps Discard from closing again: after a failed close the number may already
        // belong to another file.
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
    // From here on there is nothing to discard, since the rename has used up the temporary name.
    if (folderDescriptor < 0) {
        const int error = errno;
        Fail(target, "opening its folder to sync the rename", Describe(error));
    }
    const int syncResult = operations.Sync(folderDescriptor);
    const int syncError = errno;
    operations.Close(folderDescriptor);
    // Some file systems cannot sync a folder at all; they report EINVAL and order renames anyway.
    if (syncResult != 0 && syncError != EINVAL) {
        Fail(target, "syncing its folder after the rename", Describe(syncError));
    }
}

// The bytes go out exactly as given, without a terminator or line-end conversion.
void WriteTextAtomically(const std::filesystem::path& target, std::string_view text, IFileOperations& operations)
{
    WriteFileAtomically(target, std::as_bytes(std::span(text.data(), text.size())), operations);
}

} // namespace Engine::Storage
