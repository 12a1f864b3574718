/*
 * Checks that WriteTextAtomically replaces a file as a whole, or throws a StorageError and keeps
 * the old content when a step up to the rename fails. The tests work in real temporary folders and
 * read the result back with ReadAllText and FileNames. Faults come in through the optional third
 * argument, an IFileOperations that passes calls on to the real ones except where it is told to
 * fail. Leftovers of interrupted writers are covered too: the next write of the same target
 * removes them.
 */
#include "engine/storage/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include "engine/storage/FaultyFileOperations.h"
#include "engine/storage/ScratchMount.h"
#include "engine/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Engine::Storage::ReadAllText;
using Engine::Storage::StorageError;
using Engine::Storage::WriteTextAtomically;
using Step = TestSupport::FaultyFileOperations::Step;
using testing::HasSubstr;

// directory_iterator gives entries in no particular order, so the names are sorted to make
// comparison with a fixed list possible.
std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesNewFileAndReplacesOldOneLeavingNothingElse)
{
    TestSupport::TempFolder folder;
    const auto target = folder / "player.json";

    WriteTextAtomically(target, R"({"a":1})");
    EXPECT_EQ(ReadAllText(target), R"({"a":1})");

    WriteTextAtomically(target, "x");
    EXPECT_EQ(ReadAllText(target), "x");

    // Empty content must give an empty file, neither an untouched old one nor a missing one.
    WriteTextAtomically(target, "");
    EXPECT_EQ(ReadAllText(target), "");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"player.json"});
}

TEST(AtomicFile, LargeContentArrivesWhole)
{
    TestSupport::TempFolder folder;
    // The extra 17 bytes keep the size from being a multiple of any usual block, so the last piece
    // is a partial one.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The pattern repeats every 251 bytes, which is prime and fits no power-of-two block, so a
        // lost, doubled or swapped block would show. It also contains zero bytes, the first at i =
        // 0, which would cut the content short if it were handled as a C string.
        big[i] = static_cast<char>(i * 31 % 251);
    }
    WriteTextAtomically(folder / "big.bin", big);
    EXPECT_EQ(ReadAllText(folder / "big.bin"), big);
}

// The two fields bytesBeforeFault and returnsZero matter for Step::Write alone; the other steps
// ignore them.
struct FaultCase {
    const char* name;
    Step step;
    int error;
    std::size_t bytesBeforeFault;
    bool returnsZero;
    const char* expectedReason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class AtomicFileFault : public testing::TestWithParam<FaultCase> {};

// Every fault before the rename must leave the old file exactly as it was and no temporary file behind.
TEST_P(AtomicFileFault, OldFileStaysIntactAndTemporaryFileIsRemoved)
{
    const FaultCase& fault = GetParam();
    TestSupport::TempFolder folder;
    const auto target = folder / "player.json";
    const std::string oldContent = R"({"playerName":"Old","coins":12})";
    // Written with the real operations, so there is an intact old file before the fault is set up.
    WriteTextAtomically(target, oldContent);

    TestSupport::FaultyFileOperations operations;
    operations.FailAt = fault.step;
    operations.Errno = fault.error;
    operations.BytesBeforeFault = fault.bytesBeforeFault;
    operations.FaultReturnsZero = fault.returnsZero;

    const std::string newContent(4096, 'n');
    try {
        WriteTextAtomically(target, newContent, operations);
        FAIL() << "the write reported success";
    } catch (const StorageError& error) {
        EXPECT_THAT(error.what(), HasSubstr(target.string()));
        // The reason belongs to the step that failed. Cleaning up afterwards makes further system
        // calls, and an errno left by those must not take its place.
        EXPECT_THAT(error.what(), HasSubstr(fault.expectedReason));
    }
    EXPECT_EQ(ReadAllText(target), oldContent);
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"player.json"});
}

// With 1000 bytes before the fault, the writes get 1000 of the 4096 bytes through and the next one
// fails. For ShortWriteThenNoSpace it returns -1 with ENOSPC; for ShortWriteWithoutProgress it
// returns 0 with errno 0, so the message has to be built from the byte counts. The names become
// part of the test names and may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Faults, AtomicFileFault,
    testing::Values(FaultCase{"NoPermissionToCreate", Step::CreateExclusive, EACCES, 0, false, "Permission denied"},
        FaultCase{"NoSpaceAtFirstByte", Step::Write, ENOSPC, 0, false, "No space left on device"},
        FaultCase{"ShortWriteThenNoSpace", Step::Write, ENOSPC, 1000, false, "No space left on device"},
        FaultCase{"ShortWriteWithoutProgress", Step::Write, 0, 1000, true, "only 1000 of 4096 bytes"},
        FaultCase{"SyncFails", Step::Sync, EIO, 0, false, "Input/output error"},
        FaultCase{"CloseFails", Step::Close, ENOSPC, 0, false, "No space left on device"},
        FaultCase{"RenameRefused", Step::Rename, EACCES, 0, false, "Permission denied"}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

// The process id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, which skips exit handlers and does not flush the stdio
    // buffers copied from the parent, so no test output appears twice.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    // Waiting also reaps the child. Until then it would remain as a zombie, whose id still counts
    // as an existing process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, TemporaryFilesOfKilledWritersGoWhenTheTargetIsNextWritten)
{
    TestSupport::TempFolder folder;
    const auto target = folder / "player.json";
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    // Three of these eight go: the two of the dead process and the one with this process's own id.
    // The others stay because their process is alive, the id is not a number, the two trailing
    // numbers are missing, the target is another file, or the name is no temporary one.
    const std::vector<std::string> left{"player.json.tmp-" + dead + "-0-0", "player.json.tmp-" + dead + "-12-3",
        "player.json.tmp-" + self + "-99-0", "player.json.tmp-" + alive + "-0-0", "player.json.tmp-x-0-0",
        "player.json.tmp-" + dead, "other.json.tmp-" + dead + "-0-0", "player.json.bak"};
    for (const std::string& name : left) {
        WriteTextAtomically(folder / name, "left");
    }
    // Writing those cleaned up after themselves only: nothing of player.json went yet.
    EXPECT_EQ(FileNames(folder.Path()).size(), 8U);

    // Has to exist before the write, since the removal is logged during it.
    Engine::LogCapture log;
    WriteTextAtomically(target, "new");
    EXPECT_THAT(FileNames(folder.Path()),
        testing::UnorderedElementsAre("other.json.tmp-" + dead + "-0-0", "player.json", "player.json.bak",
            "player.json.tmp-" + dead, "player.json.tmp-" + alive + "-0-0", "player.json.tmp-x-0-0"))
        << "a live process's file and names of another shape stay";
    EXPECT_TRUE(log.Contains("Removed 3 temporary files that an interrupted write of " + target.string()));
    // A second pass finds nothing more to remove, although the live process's file is still there.
    EXPECT_EQ(Engine::Storage::RemoveStaleTemporaryFiles(target), 0U);
}

TEST(AtomicFile, InterruptedWritesAreRetried)
{
    TestSupport::TempFolder folder;
    // One interrupted call, then writes of three bytes at a time.
    struct OnceInterrupted final : Engine::Storage::IFileOperations {
        Engine::Storage::PosixFileOperations real;
        bool interrupted = false;
        int CreateExclusive(const std::filesystem::path& p) override { return real.CreateExclusive(p); }
        ssize_t Write(int d, const void* data, std::size_t size) override
        {
            // The first call fails before any byte is written, so the writer must repeat it with
            // the same data.
            if (!interrupted) {
                interrupted = true;
                errno = EINTR;
                return -1;
            }
            // The 11 bytes of "hello world" need at least four calls, of 3, 3, 3 and 2 bytes, and
            // the writer must move on by the returned count each time.
            return real.Write(d, data, std::min<std::size_t>(size, 3));
        }
        int Sync(int d) override { return real.Sync(d); }
        int Close(int d) override { return real.Close(d); }
        int Rename(const std::filesystem::path& a, const std::filesystem::path& b) override
        {
            return real.Rename(a, b);
        }
        int Remove(const std::filesystem::path& p) override { return real.Remove(p); }
        int OpenFolder(const std::filesystem::path& p) override { return real.OpenFolder(p); }
    } once;
    WriteTextAtomically(folder / "f.txt", "hello world", once);
    EXPECT_EQ(ReadAllText(folder / "f.txt"), "hello world");
}

TEST(AtomicFile, FolderThatCannotBeSyncedIsReportedUnlessTheFileSystemCannotSyncFolders)
{
    TestSupport::TempFolder folder;
    const auto target = folder / "f.txt";

    TestSupport::FaultyFileOperations unsupported;
    unsupported.FailAt = Step::SyncFolder;
    // EINVAL is how fsync says that a descriptor does not support syncing, so the write counts as
    // done.
    unsupported.Errno = EINVAL;
    WriteTextAtomically(target, "one", unsupported);
    EXPECT_EQ(ReadAllText(target), "one");

    TestSupport::FaultyFileOperations failing;
    failing.FailAt = Step::SyncFolder;
    failing.Errno = EIO;
    // EIO is a real failure and must be thrown. What the file holds afterwards is left unchecked
    // here.
    EXPECT_THROW(WriteTextAtomically(target, "two", failing), StorageError);
}

TEST(AtomicFile, MissingFolderIsAnErrorNamingTheFile)
{
    TestSupport::TempFolder folder;
    // The parent folder does not exist, and the write is expected to fail rather than create it.
    const auto target = folder / "absent" / "f.txt";
    try {
        WriteTextAtomically(target, "x");
        FAIL() << "the write reported success";
    } catch (const StorageError& error) {
        EXPECT_THAT(error.what(), HasSubstr(target.string()));
        EXPECT_THAT(error.what(), HasSubstr("No such file or directory"));
    }
}

TEST(AtomicFile, ReadOnlyFolderIsRefusedByTheRealFileSystem)
{
    // The superuser writes into folders without write permission: for it the folder is a file system
    // mounted read-only.
    TestSupport::TempFolder folder;
    std::unique_ptr<TestSupport::ScratchMount> mount;
    std::filesystem::path path = folder.Path();
    if (::geteuid() == 0) {
        mount = TestSupport::ScratchMount::TryMount(64 * 1024);
        if (!mount) {
            GTEST_SKIP() << "the superuser writes into read-only folders, and this one may not mount";
        }
        path = mount->Path();
    }
    const auto target = path / "f.txt";
    // The old file has to be in place before the folder or mount becomes read-only.
    WriteTextAtomically(target, "old");
    if (mount) {
        ASSERT_TRUE(mount->MakeReadOnly());
    } else {
        // Read and execute remain so that the folder can still be listed and its file opened;
        // without write permission no entry can be created or renamed in it.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    // EXPECT, not ASSERT: a failure must not return before the permissions are restored below.
    EXPECT_THROW(WriteTextAtomically(target, "new"), StorageError);
    if (!mount) {
        // Without write permission on the folder, the file in it could not be deleted when the
        // temporary folder is cleared away.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(ReadAllText(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
}

} // namespace
