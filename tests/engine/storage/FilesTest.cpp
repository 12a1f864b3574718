/*
 * Exercises the storage layer's file functions against real files in a fresh TempFolder per test:
 * exact reads and writes, existence checks, moving things aside, and where persistent data goes.
 * Most tests prepare their input with WriteTextAtomically and CreateFolder, so a fault in those
 * shows up here too. Expected failures arrive as StorageError, whose message must name the path
 * and the reason. The tests at the end share process-wide state, an explicitly set path and
 * environment variables, and therefore use a fixture that clears what would steer the next test.
 */
#include "engine/storage/Files.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageError.h"

#include "engine/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

using namespace Engine::Storage;
using testing::HasSubstr;

TEST(Files, ReadsBackTextAndBytesExactly)
{
    TestSupport::TempFolder folder;
    // The explicit length of 14 matters: without it the string would stop at the embedded null,
    // after 6 characters, and neither the null nor the bytes behind it would be tested.
    const std::string content("line\r\n\0binary\xff", 14);
    WriteTextAtomically(folder / "f", content);
    EXPECT_EQ(ReadAllText(folder / "f"), content);
    const auto bytes = ReadAllBytes(folder / "f");
    ASSERT_EQ(bytes.size(), content.size());
    // 0xff compares equal only if the bytes are unsigned; a signed char would promote to -1 here.
    EXPECT_EQ(bytes.back(), 0xff);
}

TEST(Files, ReadingAMissingFileNamesIt)
{
    TestSupport::TempFolder folder;
    try {
        (void)ReadAllText(folder / "missing.json");
        FAIL();
    } catch (const StorageError& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing.json"));
        EXPECT_THAT(error.what(), HasSubstr("No such file or directory"));
    }
}

TEST(Files, ExistenceTellsFilesFromFolders)
{
    TestSupport::TempFolder folder;
    WriteTextAtomically(folder / "f", "x");
    CreateFolder(folder / "a" / "b");
    // The second call finds the folder already there and must succeed quietly.
    CreateFolder(folder / "a" / "b");
    EXPECT_TRUE(FileExists(folder / "f"));
    EXPECT_FALSE(FolderExists(folder / "f"));
    EXPECT_TRUE(FolderExists(folder / "a" / "b"));
    EXPECT_FALSE(FileExists(folder / "a"));
    EXPECT_FALSE(FileExists(folder / "none"));
    // A regular file already holds this name, so the folder cannot be made, and unlike an existing
    // folder that is an error.
    EXPECT_THROW(CreateFolder(folder / "f"), StorageError);
}

TEST(Files, MoveAsideNeverOverwritesAnEarlierCopy)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "player.json";
    WriteTextAtomically(file, "first");
    // The new name is the old one plus the reason and the first free number, so the second move
    // gets -2 because -1 is taken.
    const auto firstAside = MoveAside(file, "unreadable");
    WriteTextAtomically(file, "second");
    const auto secondAside = MoveAside(file, "unreadable");

    EXPECT_EQ(firstAside.filename(), "player.json.unreadable-1");
    EXPECT_EQ(secondAside.filename(), "player.json.unreadable-2");
    EXPECT_EQ(ReadAllText(firstAside), "first");
    EXPECT_EQ(ReadAllText(secondAside), "second");
    EXPECT_FALSE(FileExists(file));
    // Both copies have been moved away by now, so nothing is left to move, and that raises an
    // error.
    EXPECT_THROW((void)MoveAside(file, "unreadable"), StorageError);
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead)
{
    TestSupport::TempFolder folder;
    WriteTextAtomically(folder / "ten", "0123456789");
    CreateFolder(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // The relative target resolves in the link's own folder, so this link points at itself and can
    // never be opened.
    std::filesystem::create_symlink("loop", folder / "loop");
    std::filesystem::create_symlink("ten", folder / "link");
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::size_t maxBytes;
        const char* reason; // empty: the read succeeds
    };
    const Case cases[] = {
        {"within the limit", folder / "ten", 10, ""},
        {"a link to a file", folder / "link", 10, ""},
        {"over the limit", folder / "ten", 9, "it holds 10 bytes, more than the 9 such a file may have"},
        {"a folder", folder / "folder", 100, "it is a folder, not a file"},
        // Opening a FIFO for reading waits for a writer; the read must neither block nor read it.
        {"a FIFO", folder / "fifo", 100, "it is a FIFO, not a file"},
        {"an endless device", "/dev/zero", 100, "it is a character device, not a file"},
        {"a link loop", folder / "loop", 100, "Too many levels of symbolic links"},
    };
    // Both outcomes check the reason: a read that should have failed is caught by the comparison
    // after it, and a read that should have succeeded by the last check in the handler.
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(ReadAllText(c.path, c.maxBytes), "0123456789") << c.name;
            EXPECT_STREQ(c.reason, "") << c.name << " was read";
        } catch (const StorageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.name;
            EXPECT_THAT(error.what(), HasSubstr(c.path.string())) << c.name;
            EXPECT_STRNE(c.reason, "") << c.name;
        }
    }
    // The limit holds for bytes as for text: the file has 10 and only 5 are allowed.
    EXPECT_THROW((void)ReadAllBytes(folder / "ten", 5), StorageError);
}

TEST(Files, AnythingAtSeesWhatFileExistsDoesNot)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_symlink("loop", folder / "loop");
    std::filesystem::create_symlink("absent", folder / "dangling");
    CreateFolder(folder / "folder");
    WriteTextAtomically(folder / "file", "x");
    for (const char* name : {"loop", "dangling", "folder", "file"}) {
        EXPECT_TRUE(AnythingAt(folder / name)) << name;
    }
    EXPECT_FALSE(AnythingAt(folder / "absent"));
    // The path runs through a regular file, which the system reports as an error other than a
    // missing name; the answer must still be a plain false.
    EXPECT_FALSE(AnythingAt(folder / "file" / "below"));
}

TEST(Files, MoveAsideTakesFoldersWithTheirContentsAndLinksAsLinks)
{
    TestSupport::TempFolder folder;
    CreateFolder(folder / "player.json");
    WriteTextAtomically(folder / "player.json" / "inside", "kept");
    std::filesystem::create_symlink("loop.json", folder / "loop.json");

    const auto folderAside = MoveAside(folder / "player.json", "unreadable");
    EXPECT_EQ(ReadAllText(folderAside / "inside"), "kept");
    const auto linkAside = MoveAside(folder / "loop.json", "unreadable");
    EXPECT_TRUE(std::filesystem::is_symlink(linkAside));
    // The link keeps its target text, so under its new name it no longer points at itself but at a
    // name that is now free.
    EXPECT_EQ(std::filesystem::read_symlink(linkAside), "loop.json");
    EXPECT_FALSE(AnythingAt(folder / "player.json"));
    EXPECT_FALSE(AnythingAt(folder / "loop.json"));
}

// Tests of PersistentDataPath, which depends on settings that outlive a single test.
class DataPath : public testing::Test {
protected:
    void TearDown() override
    {
        // The override belongs to the process, and the folder it names is already removed when the
        // test body ends, so a later test must not inherit it.
        SetPersistentDataPath({});
        ::unsetenv("ZAREZORA_DATA_DIR");
    }
};

TEST_F(DataPath, SetPathWinsOverEnvironmentAndIsCreated)
{
    TestSupport::TempFolder folder;
    ::setenv("ZAREZORA_DATA_DIR", (folder / "from-env").c_str(), 1);
    EXPECT_EQ(PersistentDataPath(), folder / "from-env");
    EXPECT_TRUE(FolderExists(folder / "from-env"));

    SetPersistentDataPath(folder / "set" / "deep");
    EXPECT_EQ(PersistentDataPath(), folder / "set" / "deep");
    EXPECT_TRUE(FolderExists(folder / "set" / "deep"));

    // An empty path withdraws the override, and the environment variable counts again.
    SetPersistentDataPath({});
    EXPECT_EQ(PersistentDataPath(), folder / "from-env");
}

TEST_F(DataPath, WithoutSettingsThePlatformFolderIsUsed)
{
    TestSupport::TempFolder folder;
    ::unsetenv("ZAREZORA_DATA_DIR");
    // The platform's folder lives under XDG_DATA_HOME; keep it inside the test's folder.
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    const auto path = PersistentDataPath();
    EXPECT_TRUE(FolderExists(path));
    EXPECT_THAT(path.string(), HasSubstr(folder.Path().string()));
    EXPECT_THAT(path.string(), HasSubstr("Zarezora"));
}

TEST_F(DataPath, AFileInThePlaceOfTheFolderIsAnError)
{
    TestSupport::TempFolder folder;
    WriteTextAtomically(folder / "file", "x");
    // Setting the path does not yet fail; the error comes when the path is asked for and the
    // folder has to be made.
    SetPersistentDataPath(folder / "file");
    EXPECT_THROW((void)PersistentDataPath(), StorageError);
}

} // namespace
