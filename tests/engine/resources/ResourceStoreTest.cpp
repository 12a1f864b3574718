/*
 * Fills a temporary Resources folder with small files and reads them back through a ResourceStore.
 * Assets are named by their path below Resources without an extension, as text, as records parsed
 * from JSON, or as objects made by a loader registered for their type. Loaded objects are shared
 * through a cache until an unload finds that nobody else holds them. The last tests cover where
 * the assets folder is looked for when the store is given none.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Engine::ResourceStore;

struct Environment {
    int LogLevel = 0;
    std::string ClientVersion;
};

// Found by the JSON library through argument-dependent lookup, so it must stay in the namespace of
// Environment. Both at and get_to throw, on a missing key or a wrong type, so such a record does
// not pass with default values.
void from_json(const nlohmann::json& json, Environment& environment)
{
    json.at("LogLevel").get_to(environment.LogLevel);
    json.at("ClientVersion").get_to(environment.ClientVersion);
}

class ResourceStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        Put("Configs/Environment.json", R"({"LogLevel":4,"ClientVersion":"1.2"})");
        Put("Configs/Notes.txt", "plain text");
        // Cut off in the middle of a value: it can be read as text but not parsed.
        Put("Configs/Broken.json", R"({"LogLevel":)");
        Put("Tables/game.json", "[]");
        Put("Tables/Sub/stage.json", "[1]");
        Put("Tables/readme.md", "not an asset");
        Put("Sprites/coin.png", "PNG-coin");
        Put("Sprites/More/gem.png", "PNG-gem");
        // Lies directly in Resources, despite its name, and so counts among the text assets of the
        // whole store.
        Put("outside.txt", "secret");
    }

    // The parent folder is created first, since the tree starts out empty and some files lie two
    // folders deep.
    void Put(const std::filesystem::path& relative, const std::string& content)
    {
        const auto file = _folder / "Resources" / relative;
        Engine::Storage::CreateFolder(file.parent_path());
        Engine::Storage::WriteTextAtomically(file, content);
    }

    // Declared before the store, whose initialiser uses it. The store is built before SetUp writes
    // the files, so it must not depend on a listing taken in its constructor.
    TestSupport::TempFolder _folder;
    ResourceStore _store{_folder / "Resources"};
};

TEST_F(ResourceStoreTest, TextAssetsAreFoundByPathWithoutExtension)
{
    EXPECT_EQ(_store.LoadText("Configs/Environment"), R"({"LogLevel":4,"ClientVersion":"1.2"})");
    EXPECT_EQ(_store.LoadText("Configs/Notes"), "plain text");
    EXPECT_EQ(_store.LoadText("Configs/Notes.txt"), "plain text");
}

// Two of these paths lead back to real files: "Configs/../../Resources/outside" ends at
// outside.txt. They are refused all the same because they step out of the root on the way.
// "Configs" is a folder, and "Tables/readme" exists only as .md, which is not a text asset.
TEST_F(ResourceStoreTest, MissingOrUnsafePathsGiveNothing)
{
    for (const char* path : {"Configs/Missing", "", "Configs", "../Resources/Configs/Notes", "/etc/passwd",
             "Configs/../../Resources/outside", "Tables/readme"}) {
        EXPECT_FALSE(_store.LoadText(path).has_value()) << path;
    }
    EXPECT_TRUE(_store.LoadAllText("../").empty());
    EXPECT_TRUE(_store.LoadAllText("Nowhere").empty());
}

TEST_F(ResourceStoreTest, AllTextAssetsBelowAFolderInPathOrder)
{
    const auto assets = _store.LoadAllText("Tables");
    ASSERT_EQ(assets.size(), 2U);
    // Upper case sorts before lower case, so "Sub/stage" comes ahead of "game". Paths are given
    // without their extension.
    EXPECT_EQ(assets[0].Path, "Tables/Sub/stage");
    EXPECT_EQ(assets[0].Text, "[1]");
    EXPECT_EQ(assets[1].Path, "Tables/game");
    // An empty folder name means the whole store: three files in Configs, two in Tables and
    // outside.txt. The .md and .png files are left out.
    EXPECT_EQ(_store.LoadAllText("").size(), 6U);
}

TEST_F(ResourceStoreTest, DataAssetsAreReadIntoRecordsAndBadOnesAreLogged)
{
    const auto environment = _store.LoadData<Environment>("Configs/Environment");
    ASSERT_TRUE(environment.has_value());
    EXPECT_EQ(environment->LogLevel, 4);
    EXPECT_EQ(environment->ClientVersion, "1.2");

    Engine::LogCapture log;
    EXPECT_FALSE(_store.LoadData<Environment>("Configs/Broken").has_value());
    EXPECT_FALSE(_store.LoadData<Environment>("Configs/Notes").has_value());
    EXPECT_FALSE(_store.LoadData<Environment>("Configs/Missing").has_value());
    // The two errors are the cut-off JSON and the plain text; a missing asset gives nothing and is
    // not an error.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2U);
}

// Holds what the loader read, so that a test can tell which file an asset came from.
struct Sprite {
    std::string Bytes;
};

TEST_F(ResourceStoreTest, RegisteredLoadersServeCachedSharedAssets)
{
    int loads = 0;
    // Counts by reference into this test's local, while the store belongs to the fixture: nothing
    // may load a sprite once the test body has returned.
    _store.RegisterLoader<Sprite>({".png"}, [&loads](const std::filesystem::path& file) {
        ++loads;
        return std::make_shared<Sprite>(Sprite{Engine::Storage::ReadAllText(file)});
    });
    ASSERT_TRUE(_store.HasLoader<Sprite>());
    EXPECT_FALSE(_store.HasLoader<Environment>());

    const auto coin = _store.Load<Sprite>("Sprites/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Bytes, "PNG-coin");
    // The same pointer, not just equal content: the second call is served from the cache.
    EXPECT_EQ(_store.Load<Sprite>("Sprites/coin"), coin);
    EXPECT_EQ(_store.Load<Sprite>("Sprites/none"), nullptr);
    // Still 1, as the cached coin was not read again and the missing sprite never reached the
    // loader.
    EXPECT_EQ(loads, 1);

    const auto all = _store.LoadAll<Sprite>("Sprites");
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]->Bytes, "PNG-gem");
    EXPECT_EQ(all[1], coin);
    // LoadAll takes the coin from the cache and loads only the gem, so the count goes from 1 to 2.
    EXPECT_EQ(loads, 2);
}

// The cache itself holds a reference, so an asset is unused when that one is the last. The coin is
// kept by a local while the gem's result is dropped at once, so the first unload removes one of
// two.
TEST_F(ResourceStoreTest, UnloadUnusedAssetsDropsOnlyWhatNobodyHolds)
{
    _store.RegisterLoader<Sprite>({".png"},
        [](const std::filesystem::path& file) { return std::make_shared<Sprite>(Sprite{file.filename().string()}); });
    auto held = _store.Load<Sprite>("Sprites/coin");
    (void)_store.Load<Sprite>("Sprites/More/gem");
    EXPECT_EQ(_store.CachedAssetCount(), 2U);
    EXPECT_EQ(_store.UnloadUnusedAssets(), 1U);
    // The pointer returned here lasts only for this statement, so after the reset below the cache
    // is the coin's last holder.
    EXPECT_EQ(_store.Load<Sprite>("Sprites/coin"), held);
    held.reset();
    EXPECT_EQ(_store.UnloadUnusedAssets(), 1U);
    EXPECT_EQ(_store.CachedAssetCount(), 0U);
}

// A loader's exception stops at the store: the caller gets null and the message is logged. Asking
// for a type without a loader is a mistake in the calling code instead, so it throws even though
// the file exists.
TEST_F(ResourceStoreTest, AFailingLoaderGivesNothingAndIsLogged)
{
    _store.RegisterLoader<Sprite>({".png"},
        [](const std::filesystem::path&) -> std::shared_ptr<Sprite> { throw std::runtime_error("bad image"); });
    Engine::LogCapture log;
    EXPECT_EQ(_store.Load<Sprite>("Sprites/coin"), nullptr);
    EXPECT_TRUE(log.Contains("bad image"));
    EXPECT_THROW((void)_store.Load<Environment>("Configs/Environment"), std::logic_error);
}

TEST(ResourceStoreDefaults, AssetsFolderIsTheEnvironmentsOrTheInstalledOrTheBuildLayout)
{
    // A program at <root>/bin/zarezora: installed assets at <root>/share/zarezora, build assets at
    // <root>/bin/assets. Only a folder that holds Resources counts.
    struct Case {
        const char* name;
        std::string environment;
        bool installed;
        bool build;
        std::filesystem::path expected; // relative to <root>
    };
    // The order is environment, installed, build. The first is taken without looking, the other
    // two only when they hold Resources, and if neither does the installed place is the answer.
    const std::vector<Case> cases{
        {"installed tree", "", true, false, "share/zarezora"},
        {"build tree", "", false, true, "bin/assets"},
        {"an installed tree wins over assets left next to the program", "", true, true, "share/zarezora"},
        {"nothing there names the installed place", "", false, false, "share/zarezora"},
        {"the environment is taken even when it holds nothing", "elsewhere", true, true, "elsewhere"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so folders made for one cannot be found by the next.
        const TestSupport::TempFolder root;
        const std::filesystem::path program = root / "bin";
        std::filesystem::create_directories(program);
        if (c.installed) {
            std::filesystem::create_directories(root / "share/zarezora/Resources");
        }
        if (c.build) {
            std::filesystem::create_directories(program / "assets/Resources");
        }
        // A tree without Resources in the first place must not stop the search.
        std::filesystem::create_directories(root / "share/zarezora/Other");
        // The folder named here is never created, which shows that the environment's choice is not
        // checked.
        const std::string environment = c.environment.empty() ? "" : (root / c.environment).string();
        EXPECT_EQ(ResourceStore::FindAssetsFolder(environment, program), root / c.expected) << c.name;
    }
    EXPECT_EQ(ResourceStore::FindAssetsFolder("", ""), "assets") << "no program folder";
}

// Changes the process's environment, which later tests share, so the last line sets the variable
// back to the build's value. The checks are EXPECTs, which carry on after a failure, so that line
// is still reached.
TEST(ResourceStoreDefaults, EnvironmentNamesTheAssetsFolder)
{
    ::setenv("ZAREZORA_ASSETS_DIR", "/some/where", 1);
    EXPECT_EQ(ResourceStore::DefaultAssetsFolder(), "/some/where");
    EXPECT_EQ(ResourceStore().Root(), std::filesystem::path("/some/where") / "Resources");
    // With the variable set there is a single candidate: the program's surroundings are not
    // considered.
    EXPECT_EQ(ResourceStore::DefaultAssetsFolderCandidates(), std::vector<std::filesystem::path>{"/some/where"});
    ::unsetenv("ZAREZORA_ASSETS_DIR");
    // On Linux this link leads to the running program, the same base from which the store must
    // work out its candidates.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(ResourceStore::DefaultAssetsFolderCandidates(),
        (std::vector<std::filesystem::path>{(program / "../share/zarezora").lexically_normal(), program / "assets"}));
    ::setenv("ZAREZORA_ASSETS_DIR", ZAREZORA_ASSETS_DIR, 1);
}

} // namespace
