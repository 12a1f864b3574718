/*
 * Tests a small key-value store of integers and strings kept in one JSON file. Changes go to the
 * file as they are made and a new store loads it on construction, so the tests look at both the
 * store's answers and the file's text. They also cover content that cannot be used, which is moved
 * aside or dropped, and a write that fails halfway, brought about by FaultyFileOperations.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"

#include "engine/storage/FaultyFileOperations.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Engine::Storage::PreferenceStore;

TEST(PreferenceStore, ValuesSurviveANewStoreOnTheSameFile)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "prefs" / "preferences.json";
    {
        // The block ends the first store, so the values checked afterwards can only have come from
        // the file.
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", -7);
        store.SetString("b", "text with \"quotes\"");
        store.SetInt("c", 1);
        store.DeleteKey("c");
    }
    PreferenceStore again(file);
    EXPECT_TRUE(again.HasKey("a"));
    EXPECT_EQ(again.GetInt("a"), -7);
    EXPECT_EQ(again.GetString("b"), "text with \"quotes\"");
    EXPECT_FALSE(again.HasKey("c"));
    EXPECT_EQ(Engine::Storage::ReadAllText(file), R"({"a":-7,"b":"text with \"quotes\""})");
}

TEST(PreferenceStore, AValueOfTheOtherTypeReadsAsTheDefault)
{
    TestSupport::TempFolder folder;
    PreferenceStore store(folder / "p.json");
    store.SetInt("n", 5);
    store.SetString("s", "5");
    EXPECT_EQ(store.GetString("n", "none"), "none");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetInt("missing", 3), 3);
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST(PreferenceStore, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "p.json";
    // In turn: nothing at all, JSON cut short, valid JSON that is not an object, and no JSON.
    for (const char* content : {"", "{\"a\":", "[1,2]", "garbage"}) {
        Engine::Storage::WriteTextAtomically(file, content);
        // Capturing starts before the store is built, because loading and its warning happen in
        // the constructor.
        Engine::LogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a")) << content;
        EXPECT_FALSE(Engine::Storage::FileExists(file)) << content;
        EXPECT_TRUE(log.Contains("could not be read")) << content;
    }
    // Each round moved one file aside under the next number, so the second content sits in -2.
    EXPECT_EQ(Engine::Storage::ReadAllText(folder / "p.json.unreadable-2"), "{\"a\":");

    // Nesting that would overflow the stack of anything walking it, and a FIFO that would block the read.
    Engine::Storage::WriteTextAtomically(file, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    // Four files from the loop and the deeply nested one took numbers 1 to 5. The FIFO is moved as
    // it is, without being read.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "p.json.unreadable-6"));
}

TEST(PreferenceStore, ValuesOfOtherTypesInTheFileAreDropped)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "p.json";
    // 4294967296 is 2 to the power of 32, too large for a 32-bit integer; it is dropped rather
    // than cut down to 0.
    Engine::Storage::WriteTextAtomically(file, R"({"f":1.5,"big":4294967296,"o":{},"i":2,"s":"x"})");
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("o"));
    EXPECT_EQ(store.GetInt("i"), 2);
    EXPECT_EQ(store.GetString("s"), "x");
}

TEST(PreferenceStore, FailedWriteRaisesAndLeavesTheOldFile)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "p.json";
    TestSupport::FaultyFileOperations operations;
    // The store goes on using this same object, so a fault set later still takes effect.
    PreferenceStore store(file, operations);
    store.SetInt("a", 1);
    operations.FailAt = TestSupport::FaultyFileOperations::Step::Write;
    operations.Errno = ENOSPC;
    EXPECT_THROW(store.SetInt("a", 2), Engine::Storage::StorageError);
    // The failed write does not undo the change in memory: the store answers 2 while the file
    // still holds 1.
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(Engine::Storage::ReadAllText(file), R"({"a":1})");
}

} // namespace
