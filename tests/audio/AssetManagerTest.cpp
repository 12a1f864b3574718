/*
 * Checks the asset manager against real files on disk. The fixture writes an atlas and three clips
 * to a temporary folder, then opens a resource store over it, and each fixture test builds its own
 * AssetManager from that store. Lookups are judged by what they return and by the exact log lines
 * a LogCapture collects. Tests that change the folder afterwards open a new store before building
 * the manager. The last test leaves the temporary folder aside and checks the assets produced by
 * the build.
 */
#include "AudioTestSupport.h"

#include "audio/AssetManager.h"
#include "definitions/MusicPlaylistDefinition.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VeltApplication::Asset {
namespace {

// A text asset type of the test's own, so template lookups can be told apart by their content.
struct Probe {
    std::string text;
};

// The folder is declared before the store, so on teardown the store is destroyed first and the
// directory is deleted after it.
class AssetManagerTest : public ::testing::Test {
protected:
    AssetManagerTest()
    {
        // The files must be on disk before a manager is built, since the tests expect its atlas
        // and clip list to be filled right after construction. The Music clip is there as a decoy
        // that must not appear among the clips.
        folder.WriteAtlas();
        folder.WriteClip("AudioClips/UI_open.wav", 0.1F);
        folder.WriteClip("AudioClips/UI_close.wav", 0.1F);
        folder.WriteClip("Music/track1_intro.wav", 0.1F);
        store = folder.Store();
        // The store from the folder helper knows the render and audio loaders only, so the Probe
        // type needs its own. The stream iterators copy the whole file, whitespace included, which
        // lets tests compare the text exactly.
        store->RegisterLoader<Probe>({".probe"}, [](const std::filesystem::path& file) {
            std::ifstream in(file);
            return std::make_shared<Probe>(Probe{std::string(std::istreambuf_iterator<char>(in), {})});
        });
    }

    Testing::ResourceFolder folder;
    std::unique_ptr<Engine::ResourceStore> store;
};

TEST_F(AssetManagerTest, LoadsTheAtlasAndEveryClipOfTheClipFolder)
{
    const AssetManager assets(*store);
    ASSERT_NE(assets.MainAtlas(), nullptr);
    // Three clips were written but two are expected, because Music/track1_intro.wav is outside
    // AudioClips. UI_open was written first yet is expected second, so the list follows the names
    // and not the order of writing.
    ASSERT_EQ(assets.AudioClips().size(), 2U) << "music lives outside the clip folder";
    EXPECT_EQ(assets.AudioClips()[0]->Name(), "UI_close");
    EXPECT_EQ(assets.AudioClips()[1]->Name(), "UI_open");
    EXPECT_EQ(assets.GetAudioClip("UI_open"), assets.AudioClips()[1]);
}

// A different case, a trailing space and an empty name each give null. Callers get no log line
// from this lookup, so reporting a missing clip is left to them.
TEST_F(AssetManagerTest, AudioClipNamesMatchExactly)
{
    const AssetManager assets(*store);
    Engine::LogCapture log;
    EXPECT_EQ(assets.GetAudioClip("ui_open"), nullptr);
    EXPECT_EQ(assets.GetAudioClip("UI_open "), nullptr);
    EXPECT_EQ(assets.GetAudioClip(""), nullptr);
    EXPECT_TRUE(log.Messages().empty()) << "a missing clip is not logged here";
}

TEST_F(AssetManagerTest, MissingSpritesFallBackToThePlaceholderWithALogLine)
{
    const AssetManager assets(*store);
    Engine::LogCapture log;
    ASSERT_NE(assets.GetSprite("coin", "placeholder"), nullptr);
    EXPECT_EQ(assets.GetSprite("coin", "placeholder")->Name(), "coin");
    EXPECT_TRUE(log.Messages().empty());

    struct Case {
        const char* id;
        const char* missing;
        const char* expectedSprite; // null: nothing
        const char* logged;
    };
    // An empty id is handled like an unknown one and still logs, with nothing after "Id=". When
    // the fallback name is unknown too, the result is null, and the single log line names the
    // requested id and not the fallback.
    for (const Case c : {Case{"", "placeholder", "placeholder", "Sprite not found. Id="},
             Case{"skin_42", "placeholder", "placeholder", "Sprite not found. Id=skin_42"},
             Case{"skin_42", "also_missing", nullptr, "Sprite not found. Id=skin_42"}}) {
        SCOPED_TRACE(c.id);
        // Each case compares the complete message list, so lines from the previous case have to go
        // first.
        log.Clear();
        const auto sprite = assets.GetSprite(c.id, c.missing);
        if (c.expectedSprite == nullptr) {
            EXPECT_EQ(sprite, nullptr);
        } else {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->Name(), c.expectedSprite);
        }
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.logged}));
        EXPECT_EQ(log.Count(Engine::LogType::Log), 1U) << "information, untagged";
    }

    // FindSprite is the strict lookup: it takes no fallback name and gives null for an empty or
    // unknown id.
    EXPECT_EQ(assets.FindSprite(""), nullptr);
    EXPECT_EQ(assets.FindSprite("coin")->Name(), "coin");
    EXPECT_EQ(assets.FindSprite("nothing"), nullptr);
}

TEST_F(AssetManagerTest, WithoutTheAtlasSpritesAreAbsent)
{
    std::filesystem::remove_all(folder.Root() / "SpriteAtlases");
    // A new store is opened after the folder is gone, so nothing the fixture's store may have read
    // earlier can affect the result.
    const auto bare = folder.Store();
    const AssetManager assets(*bare);
    Engine::LogCapture log;
    EXPECT_EQ(assets.MainAtlas(), nullptr);
    EXPECT_EQ(assets.GetSprite("coin", "placeholder"), nullptr);
    EXPECT_TRUE(log.Contains("Sprite not found. Id=coin"));
    EXPECT_EQ(assets.FindSprite("coin"), nullptr);
}

TEST_F(AssetManagerTest, TemplatesComeFromTheirFolderWhileAsyncLoadsReadThePathItself)
{
    // Both files answer to the name "Shop" but hold different text, so the text shows which folder
    // a call read.
    folder.WriteText("DynamicPrefabs/Shop.probe", "from the templates folder");
    folder.WriteText("Shop.probe", "from the root");
    store = folder.Store();
    // Loaders belong to one store, and the fixture's store has just been replaced, so Probe has to
    // be registered again.
    store->RegisterLoader<Probe>({".probe"}, [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::make_shared<Probe>(Probe{std::string(std::istreambuf_iterator<char>(in), {})});
    });
    const AssetManager assets(*store);

    EXPECT_EQ(AssetManager::LoadAsset<Probe>(*store, "Shop")->text, "from the templates folder");
    EXPECT_EQ(assets.LoadTemplate<Probe>("Shop")->text, "from the templates folder");
    // The synchronous calls look under DynamicPrefabs, while this one takes "Shop" relative to the
    // resources root. The request is already done when it is returned, so the test needs no
    // waiting loop.
    const auto request = AssetManager::LoadAssetAsync<Probe>(*store, "Shop");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset()->text, "from the root");

    Engine::LogCapture log;
    EXPECT_EQ(AssetManager::LoadAsset<Probe>(*store, "Missing"), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Couldn't load object: Missing"}));
    log.Clear();
    // A type the store cannot serve gives no request at all.
    EXPECT_EQ(AssetManager::LoadAssetAsync<std::string>(*store, "Shop"), nullptr);
    // The failed request logs the same wording as a failed synchronous load, with the path as it
    // was passed in.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Couldn't load object: Shop"}));
}

// Guards the contract between generated data and code: the sprite and clip names the managers ask
// for must exist, and each playlist entry must match a music clip.
TEST(GeneratedAssetsTest, TheBuildsAssetsHoldWhatTheAudioAndAssetManagersNeed)
{
    // The asset generator writes these at build time.
    Engine::ResourceStore store(std::filesystem::path(ZAREZORA_ASSETS_DIR) / "Resources");
    // This store is not made by the folder helper, so the loaders that helper would add are
    // registered by hand.
    Engine::RegisterRenderLoaders(store);
    Engine::RegisterAudioClipLoader(store);
    const AssetManager assets(store);
    ASSERT_NE(assets.MainAtlas(), nullptr);
    const std::string placeholder = assets.MainAtlas()->PlaceholderName();
    EXPECT_EQ(placeholder, "placeholder");
    EXPECT_NE(assets.FindSprite(placeholder), nullptr);
    EXPECT_NE(assets.GetAudioClip("UI_open"), nullptr);
    EXPECT_NE(assets.GetAudioClip("UI_close"), nullptr);

    const auto playlist = store.LoadData<std::vector<Definitions::Game::MusicPlaylistDefinition>>("Music/Playlist");
    ASSERT_TRUE(playlist.has_value());
    ASSERT_GE(playlist->size(), 2U);
    const auto music = store.LoadAll<Engine::AudioClip>("Music");
    for (const auto& track : *playlist) {
        EXPECT_GE(track.SoundList.size(), 2U);
        for (const std::string& name : track.SoundList) {
            // Names are compared exactly, so a playlist entry that differs from its clip only in
            // case fails here, with the name in the message.
            const bool found = std::any_of(music.begin(), music.end(),
                [&](const auto& clip) { return clip->Name() == name; });
            EXPECT_TRUE(found) << name;
        }
    }
}

} // namespace
} // namespace VeltApplication::Asset
