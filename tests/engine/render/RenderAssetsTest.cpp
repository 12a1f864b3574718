/*
 * Runs the loaders for atlases, sprites and textures on files that the fixture writes to a
 * temporary folder before each of its tests. A test builds a ResourceStore on that folder and
 * calls RegisterRenderLoaders on it before loading; without that step the sprite lookup gives
 * null. A bad sprite entry is left out and logged while the rest of its atlas loads, whereas a
 * broken description gives no atlas at all. The last test reads the generated assets instead, when
 * they have been built.
 */
#include "engine/render/RenderAssets.h"
#include "engine/core/Debug.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Engine;

// A resource folder with a 4 × 2 atlas image (left half red, right half blue) and its description.
class RenderAssetsTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side out of each other's
    // folder. GoogleTest makes a new fixture object for each test, so the current test is already
    // known when this initialiser runs.
    std::filesystem::path root = std::filesystem::temp_directory_path()
        / ("zarezora-render-assets-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override
    {
        std::filesystem::create_directories(root / "SpriteAtlases");
        std::filesystem::create_directories(root / "Sprites");
        FrameImage image{4, 2, {}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                image.Pixels.push_back(x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
            }
        }
        Screenshot::SavePng(image, root / "SpriteAtlases" / "Main.png");
        // Green on purpose: the atlas's sprite of the same name is cut from the blue half, so a
        // pixel shows which of the two a load came from.
        Screenshot::SavePng(FrameImage{1, 1, {Color32(0, 255, 0, 255)}}, root / "Sprites" / "blue.png");
        // Two usable sprites and three bad entries. "outside" reaches x = 3 + 4 = 7 in an image 4
        // wide.
        Write("SpriteAtlases/Main.json", R"({"image": "Main.png", "width": 4, "height": 2, "placeholder": "red",
            "sprites": [
              {"name": "red", "x": 0, "y": 0, "w": 2, "h": 2},
              {"name": "blue", "x": 2, "y": 1, "w": 2, "h": 1, "pivot": {"x": 0.5, "y": 0.0},
               "border": {"left": 1, "bottom": 0, "right": 1, "top": 0}},
              {"name": "outside", "x": 3, "y": 0, "w": 4, "h": 2},
              {"name": "red", "x": 0, "y": 0, "w": 1, "h": 1},
              {"x": 0, "y": 0, "w": 1, "h": 1}
            ]})");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a loader opens it. The parent folder must exist already.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

TEST_F(RenderAssetsTest, AtlasCutsItsSpritesAndLeavesBadEntriesOut)
{
    // Set up before the load, so that the errors logged while the atlas is read are counted.
    LogCapture log;
    ResourceStore store(root);
    RegisterRenderLoaders(store);
    const auto atlas = store.Load<SpriteAtlas>("SpriteAtlases/Main");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 2U);
    EXPECT_EQ(atlas->PlaceholderName(), "red");
    EXPECT_EQ(log.Count(LogType::Error), 3U); // outside the image, a duplicate, no name

    const auto blue = atlas->GetSprite("blue");
    ASSERT_NE(blue, nullptr);
    // y = 1 from the top of a 2-pixel image, 1 high: the bottom row, 0 from the lower-left.
    EXPECT_EQ(blue->GetRect(), Rect(2.0F, 0.0F, 2.0F, 1.0F));
    EXPECT_EQ(blue->Pivot(), Vector2(0.5F, 0.0F));
    EXPECT_EQ(blue->Border(), Vector4(1.0F, 0.0F, 1.0F, 0.0F));
    // Sprites share the atlas's texture instead of holding a cut-out, so the pixel below is
    // addressed on the whole image, where x = 3 is in the right half.
    EXPECT_EQ(blue->Texture(), atlas->Texture());
    EXPECT_EQ(blue->Texture()->GetPixel(3, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(store.Load<SpriteAtlas>("SpriteAtlases/Main"), atlas); // cached
}

TEST_F(RenderAssetsTest, SpriteByPathTakesItsPivotFromTheAtlas)
{
    ResourceStore store(root);
    RegisterRenderLoaders(store);
    const auto sprite = store.Load<Sprite>("Sprites/blue");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "blue");
    EXPECT_EQ(sprite->GetRect(), Rect(0.0F, 0.0F, 1.0F, 1.0F));
    // The size above is that of the loose 1 × 1 file, but the pivot is the one given for "blue" in
    // Main.json. The test does not load the atlas itself, so the sprite loader has to find it.
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5F, 0.0F));
    // The same path asked for as a texture gives the texture: the requested type matters as well
    // as the path.
    EXPECT_EQ(store.Load<Texture2D>("Sprites/blue")->GetPixel(0, 0), Color32(0, 255, 0, 255));
}

TEST_F(RenderAssetsTest, SpritesByPathComeFromTheAtlasFirstAndAFileOfTheirOwnOtherwise)
{
    // A grey that the atlas does not contain, to recognise the file by.
    Screenshot::SavePng(FrameImage{1, 1, {Color32(9, 9, 9, 255)}}, root / "Sprites" / "own.png");
    ResourceStore store(root);
    RegisterRenderLoaders(store);
    const auto atlas = store.Load<SpriteAtlas>("SpriteAtlases/Main");
    ASSERT_NE(atlas, nullptr);
    struct Case {
        const char* path;
        std::shared_ptr<Sprite> expected; // null: the file's own sprite, or none when `found` is false
        bool found;
    };
    for (const Case& c :
        {Case{"Sprites/blue", atlas->GetSprite("blue"), true}, Case{"red", atlas->GetSprite("red"), true},
            Case{"Sprites/own", nullptr, true}, Case{"Sprites/missing", nullptr, false}}) {
        SCOPED_TRACE(c.path);
        // "Sprites/blue" and the bare "red" both reach atlas entries, so the folder part is not
        // needed for a match. "own" is not in the atlas and falls through to its file.
        const auto sprite = LoadSpriteByPath(store, c.path);
        EXPECT_EQ(sprite != nullptr, c.found);
        if (c.expected) {
            EXPECT_EQ(sprite, c.expected) << "the atlas's sprite, not the loose file of the same name";
        } else if (sprite) {
            EXPECT_NE(sprite->Texture(), atlas->Texture());
            EXPECT_EQ(sprite->Texture()->GetPixel(0, 0), Color32(9, 9, 9, 255));
        }
    }
    // The file is there, but this store has no loaders; the answer is null rather than an
    // exception.
    ResourceStore withoutLoaders(root);
    EXPECT_EQ(LoadSpriteByPath(withoutLoaders, "Sprites/blue"), nullptr);
}

TEST_F(RenderAssetsTest, TrimmedAtlasSpritesKeepTheirWholeSizeAndPivot)
{
    LogCapture log;
    Write("SpriteAtlases/Trimmed.json", R"({"image": "Main.png", "width": 4, "height": 2, "sprites": [
        {"name": "coin", "x": 2, "y": 0, "w": 1, "h": 2, "pivot": {"x": 0.5, "y": 0.25},
         "trim": {"left": 3, "bottom": 1, "right": 0, "top": 1}},
        {"name": "sliced", "x": 0, "y": 0, "w": 2, "h": 2, "border": {"left": 1, "bottom": 0, "right": 0, "top": 0},
         "trim": {"left": 1, "bottom": 0, "right": 0, "top": 0}},
        {"name": "negative", "x": 0, "y": 0, "w": 2, "h": 2, "trim": {"left": -1}}]})");
    ResourceStore store(root);
    RegisterRenderLoaders(store);
    const auto atlas = store.Load<SpriteAtlas>("SpriteAtlases/Trimmed");
    ASSERT_NE(atlas, nullptr);
    const auto coin = atlas->GetSprite("coin");
    ASSERT_NE(coin, nullptr);
    // The rectangle remains the kept part in the atlas, without the trimmed margins.
    EXPECT_EQ(coin->GetRect(), Rect(2.0F, 0.0F, 1.0F, 2.0F));
    EXPECT_EQ(coin->Trim(), Vector4(3.0F, 1.0F, 0.0F, 1.0F));
    // Kept part plus margins: 1 + 3 + 0 = 4 wide and 2 + 1 + 1 = 4 high. The pivot (0.5, 0.25) of
    // that is (2, 1), and at 100 pixels per unit 4 pixels make 0.04 units.
    EXPECT_EQ(coin->PixelSize(), Vector2(4.0F, 4.0F));
    EXPECT_EQ(coin->PivotPixels(), Vector2(2.0F, 1.0F)) << "measured on the whole picture";
    EXPECT_EQ(coin->Size(), Vector2(0.04F, 0.04F));
    // The trim is measured in pixels, so a change of scale must carry it over unaltered.
    EXPECT_EQ(coin->WithPixelsPerUnit(50.0F)->Trim(), coin->Trim());
    EXPECT_EQ(atlas->GetSprite("sliced"), nullptr) << "a border would no longer sit at the rectangle's edges";
    EXPECT_EQ(atlas->GetSprite("negative"), nullptr);
    // One for "sliced" and one for "negative"; the coin's trim raises none.
    EXPECT_EQ(log.Count(LogType::Error), 2U);
}

TEST_F(RenderAssetsTest, BrokenDescriptionsGiveNothingAndSayWhy)
{
    LogCapture log;
    Write("SpriteAtlases/NotJson.json", "{");
    // The image named here does exist, so the refusal comes from the path leaving the atlas's
    // folder and not from a missing file.
    Write("SpriteAtlases/Escape.json", R"({"image": "../Sprites/blue.png", "sprites": []})");
    // Main.png is 4 wide, not 8; rectangles written for another size would cut the wrong pixels.
    Write("SpriteAtlases/WrongSize.json", R"({"image": "Main.png", "width": 8, "height": 2, "sprites": []})");
    ResourceStore store(root);
    RegisterRenderLoaders(store);
    EXPECT_EQ(store.Load<SpriteAtlas>("SpriteAtlases/NotJson"), nullptr);
    EXPECT_EQ(store.Load<SpriteAtlas>("SpriteAtlases/Escape"), nullptr);
    EXPECT_EQ(store.Load<SpriteAtlas>("SpriteAtlases/WrongSize"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 3U);
    EXPECT_TRUE(log.Contains("next to the description"));
}

TEST(GeneratedAssets, MainAtlasHasThePlaceholderAndRunnerPivots)
{
    const std::filesystem::path resources = std::filesystem::path(ZAREZORA_ASSETS_DIR) / "Resources";
    // Skipped rather than failed, so the tests can run without the asset build.
    if (!std::filesystem::exists(resources / "SpriteAtlases" / "MainSpriteAtlas.json")) {
        GTEST_SKIP() << "the generated assets are not built";
    }
    ResourceStore store(resources);
    RegisterRenderLoaders(store);
    const auto atlas = store.Load<SpriteAtlas>("SpriteAtlases/MainSpriteAtlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetSprite(atlas->PlaceholderName()), nullptr);
    const auto runner = store.Load<Sprite>("Sprites/runner_nigiri_walk_0");
    if (runner) {
        EXPECT_EQ(runner->Pivot(), atlas->GetSprite("runner_nigiri_walk_0")->Pivot());
    }
}

} // namespace
