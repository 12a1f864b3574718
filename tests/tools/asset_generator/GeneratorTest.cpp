/*
 * Checks the generator's steps on tiny inputs made in memory: composing the atlas, writing its
 * JSON, trimming sprites and writing the playlist. It then checks that the real catalogue and
 * playlist are consistent, without drawing a sprite or making a file from them. Only the manifest
 * tests touch the disk, each in a temporary folder of its own. They put files in place first, then
 * call ReplaceManifest and look at what is left, because its effect depends on the list an earlier
 * call wrote.
 */
#include "asset_generator/Generator.h"
#include "asset_generator/Sounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

using namespace Tools::AssetGenerator;

// Builds opaque pixels row by row from the top-left, with the red value serving as a label that
// shows where a pixel ended up.
std::vector<std::uint8_t> Pixels(std::initializer_list<std::uint8_t> reds)
{
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t r : reds) {
        rgba.insert(rgba.end(), {r, 0, 0, 255});
    }
    return rgba;
}

TEST(GeneratorTest, AtlasPaddingRepeatsEdgesOrWrapsTiles)
{
    // Two 2 x 2 sprites with padding 1: one clamps its edges, one tiles both ways.
    SpriteRecipe plain;
    plain.name = "plain";
    plain.width = plain.height = 2;
    SpriteRecipe tile = plain;
    tile.name = "tile";
    tile.tiles = TileMode::Both;
    SpriteRecipe strip = plain;
    strip.name = "strip";
    strip.tiles = TileMode::Horizontal;
    // Each entry holds the address of its recipe, so the recipes must outlive this list. Its order
    // must match the layout's, as rect i belongs to sprite i.
    const std::vector<RenderedSprite> sprites{{&plain, Pixels({10, 20, 30, 40}), {}},
        {&tile, Pixels({50, 60, 70, 80}), {}}, {&strip, Pixels({1, 2, 3, 4}), {}}};
    // With padding 1 each 2 x 2 sprite takes a 4 x 4 block: columns 0 to 3, 4 to 7 and 8 to 11.
    // Columns 12 to 15 belong to none.
    const AtlasLayout layout{16, 4, {{1, 1, 2, 2}, {5, 1, 2, 2}, {9, 1, 2, 2}}};
    const auto atlas = ComposeAtlas(sprites, layout, 1);
    auto red = [&](int x, int y) { return atlas[static_cast<std::size_t>((y * 16 + x) * 4)]; };
    EXPECT_EQ(red(1, 1), 10);
    EXPECT_EQ(red(2, 2), 40);
    EXPECT_EQ(red(0, 1), 10) << "left of a plain sprite repeats its own left column";
    EXPECT_EQ(red(3, 3), 40) << "below-right corner repeats the corner";
    EXPECT_EQ(red(4, 1), 60) << "left of a tile shows its right column";
    EXPECT_EQ(red(5, 0), 70) << "above a tile shows its bottom row";
    // Atlas row 2 is the strip's second row, {3, 4}, and column 8 is its left padding, so wrapping
    // brings in the 4. Clamping would give 3.
    EXPECT_EQ(red(8, 2), 4) << "a sideways strip wraps left and right";
    EXPECT_EQ(red(9, 0), 1) << "but repeats its own top row above";
    EXPECT_EQ(red(12, 1), 0) << "pixels outside every padded rect stay clear";
    EXPECT_EQ(atlas[static_cast<std::size_t>((1 * 16 + 12) * 4 + 3)], 0);

    AtlasLayout tight = layout;
    // At (0, 0) the padding would need column and row -1.
    tight.rects[0] = {0, 0, 2, 2};
    EXPECT_THROW(static_cast<void>(ComposeAtlas(sprites, tight, 1)), std::invalid_argument)
        << "no room for the padding";
    AtlasLayout wrongSize = layout;
    // The rect is now 3 wide while the recipe and its pixels are still 2 wide.
    wrongSize.rects[1].width = 3;
    EXPECT_THROW(static_cast<void>(ComposeAtlas(sprites, wrongSize, 1)), std::invalid_argument);
}

TEST(GeneratorTest, AtlasJsonListsRectsPivotsAndBorders)
{
    SpriteRecipe panel;
    panel.name = "panel";
    panel.width = 128;
    panel.height = 64;
    panel.pivot = {0.5f, 0.05f};
    panel.border = SpriteBorder{10, 11, 12, 13};
    SpriteRecipe coin;
    coin.name = "coin";
    // The pixel lists stay empty, as this test looks only at the text made from recipes, rects and
    // trims. The last braces are a trim in the order left, bottom, right, top.
    const std::vector<RenderedSprite> sprites{{&panel, {}, {}}, {&coin, {}, {3, 0, 5, 9}}};
    const AtlasLayout layout{256, 256, {{2, 3, 128, 64}, {2, 70, 120, 119}}};
    const auto json = nlohmann::json::parse(AtlasJson(sprites, layout, "MainSpriteAtlas.png"));
    EXPECT_EQ(json["image"], "MainSpriteAtlas.png");
    EXPECT_EQ(json["width"], 256);
    EXPECT_EQ(json["height"], 256);
    EXPECT_EQ(json["placeholder"], "placeholder");
    ASSERT_EQ(json["sprites"].size(), 2u);
    const auto& first = json["sprites"][0];
    EXPECT_EQ(first["name"], "panel");
    EXPECT_EQ(first["x"], 2);
    EXPECT_EQ(first["y"], 3);
    EXPECT_EQ(first["w"], 128);
    EXPECT_EQ(first["h"], 64);
    // Comparing the text matters: 0.05f widened to double would be written as 0.05000000074505806,
    // and a numeric check with a tolerance would not notice.
    EXPECT_EQ(first["pivot"]["y"].dump(), "0.05") << "floats are written short";
    EXPECT_EQ(first["border"], (nlohmann::json{{"left", 10}, {"bottom", 11}, {"right", 12}, {"top", 13}}));
    EXPECT_FALSE(first.contains("trim")) << "only trimmed sprites say so";
    const auto& second = json["sprites"][1];
    EXPECT_FALSE(second.contains("border"));
    // The size listed is that of the packed rect; the part cut away is told by trim alone.
    EXPECT_EQ(second["w"], 120);
    EXPECT_EQ(second["trim"], (nlohmann::json{{"left", 3}, {"bottom", 0}, {"right", 5}, {"top", 9}}));
}

// A 6 x 5 sprite with `drawn` pixels opaque (x, y from the top-left), the rest clear.
RenderedSprite Drawn(const SpriteRecipe& recipe, std::initializer_list<std::pair<int, int>> drawn)
{
    RenderedSprite sprite{&recipe, std::vector<std::uint8_t>(static_cast<std::size_t>(6 * 5 * 4), 0), {}};
    for (const auto& [x, y] : drawn) {
        const auto at = static_cast<std::size_t>((y * 6 + x) * 4);
        // Gives each of the 30 positions its own red value, for example 32 at (3, 2), so a picture
        // cut at the wrong corner cannot pass for the right one.
        sprite.rgba[at] = static_cast<std::uint8_t>(10 * x + y);
        sprite.rgba[at + 3] = 255;
    }
    return sprite;
}

TEST(GeneratorTest, TrimmingCutsClearMarginsButKeepsOneClearPixelAndTheWholeOfTilesAndSlices)
{
    SpriteRecipe plain;
    plain.name = "plain";
    plain.width = 6;
    plain.height = 5;
    SpriteRecipe tile = plain;
    tile.tiles = TileMode::Horizontal;
    SpriteRecipe sliced = plain;
    sliced.border = SpriteBorder{1, 1, 1, 1};
    struct Case {
        const char* name = "";
        const SpriteRecipe* recipe = nullptr;
        std::initializer_list<std::pair<int, int>> drawn;
        // The order is left, bottom, right, top, while the drawn points count y from the top.
        SpriteTrim trim;
    };
    // In the first case column 3 is drawn and columns 2 and 4 are kept clear, so 2 columns go on
    // the left and 1 on the right. Row 2 keeps rows 1 and 3, so 1 row goes at the top and 1 at the
    // bottom, leaving 3 x 3. With nothing drawn, a single pixel in the top-left corner remains: 6
    // - 5 by 5 - 4.
    const Case cases[] = {
        // Drawn at x 3, y 2 (from the top): one clear pixel kept on each side.
        {"one pixel in the middle", &plain, {{3, 2}}, {2, 1, 1, 1}},
        {"touching the left and top edges", &plain, {{0, 0}, {1, 1}}, {0, 2, 3, 0}},
        {"filling the sprite", &plain, {{0, 0}, {5, 4}}, {0, 0, 0, 0}},
        {"nothing drawn", &plain, {}, {0, 4, 5, 0}},
        {"a tiling sprite", &tile, {{3, 2}}, {0, 0, 0, 0}},
        {"a sliced sprite", &sliced, {{3, 2}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RenderedSprite sprite = Drawn(*c.recipe, c.drawn);
        // TrimSprite changes the sprite in place, so the full picture has to be copied before the
        // call.
        const RenderedSprite whole = sprite;
        TrimSprite(sprite);
        EXPECT_EQ(sprite.trim.left, c.trim.left) << c.name;
        EXPECT_EQ(sprite.trim.bottom, c.trim.bottom) << c.name;
        EXPECT_EQ(sprite.trim.right, c.trim.right) << c.name;
        EXPECT_EQ(sprite.trim.top, c.trim.top) << c.name;
        // Stops here if the buffer does not fit the new size, since the loops below index it by
        // that size.
        ASSERT_EQ(sprite.rgba.size(), static_cast<std::size_t>(sprite.Width() * sprite.Height() * 4)) << c.name;
        // What is kept is the whole picture's pixels from the trimmed corner on.
        for (int y = 0; y < sprite.Height(); ++y) {
            for (int x = 0; x < sprite.Width(); ++x) {
                const auto kept = static_cast<std::size_t>((y * sprite.Width() + x) * 4);
                // Maps a kept pixel back to the 6-wide original. With 2 cut on the left and 1 at
                // the top, kept (0, 0) is original (2, 1), byte (1 * 6 + 2) * 4 = 32.
                const auto source = static_cast<std::size_t>(((y + c.trim.top) * 6 + x + c.trim.left) * 4);
                ASSERT_TRUE(std::equal(sprite.rgba.begin() + static_cast<std::ptrdiff_t>(kept),
                    sprite.rgba.begin() + static_cast<std::ptrdiff_t>(kept + 4),
                    whole.rgba.begin() + static_cast<std::ptrdiff_t>(source)))
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(GeneratorTest, PlaylistHasTheTrackDefinitionsForm)
{
    const auto json = nlohmann::json::parse(PlaylistJson({{"a", "b"}, {"c"}}));
    // Both sides are parsed, so spacing and line breaks in the written text do not matter, but the
    // order of tracks and clips does.
    EXPECT_EQ(json, nlohmann::json::parse(R"([{"SoundList":["a","b"]},{"SoundList":["c"]}])"));
}

// v & (v - 1) clears the lowest set bit, which leaves zero only if there was just one: 64 & 63 is
// 0, while 96 & 95 is 64. Zero would pass that test as well, so v > 0 rules it out.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(GeneratorTest, CatalogueHasEverySpriteTheGameNames)
{
    const auto sprites = AllSprites();
    std::set<std::string> names;
    for (const SpriteRecipe& recipe : sprites) {
        EXPECT_TRUE(names.insert(recipe.name).second) << "duplicate " << recipe.name;
        EXPECT_TRUE(IsPowerOfTwo(recipe.width) && IsPowerOfTwo(recipe.height)) << recipe.name;
        EXPECT_TRUE(recipe.pivot.x >= 0 && recipe.pivot.x <= 1 && recipe.pivot.y >= 0 && recipe.pivot.y <= 1)
            << recipe.name;
        EXPECT_TRUE(recipe.draw) << recipe.name;
        if (recipe.border) {
            const SpriteBorder& b = *recipe.border;
            // The strict comparison leaves at least one pixel between the borders, the part that
            // stretches in a sliced sprite.
            EXPECT_TRUE(b.left > 0 && b.right > 0 && b.left + b.right < recipe.width) << recipe.name;
            EXPECT_TRUE(b.top > 0 && b.bottom > 0 && b.top + b.bottom < recipe.height) << recipe.name;
        }
    }
    const std::vector<std::string> required{"placeholder", "coin", "coin_floating", "gem", "heart", "icon_heart_full",
        "icon_heart_empty", "magnet", "shield", "obstacle", "obstacle_floating", "hole", "finish_line", "lane",
        "bg_sky", "bg_hills", "bg_near", "panel", "button_normal", "button_pressed", "icon_play", "icon_settings",
        "icon_shop", "icon_close", "icon_music", "icon_sound", "icon_coin", "icon_gem", "icon_leaderboard",
        "icon_video_ad", "icon_revive"};
    for (const std::string& name : required) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    ASSERT_EQ(SkinCodes().front(), "nigiri");
    // Comparing vectors checks the order of the codes as well as their presence.
    EXPECT_EQ(SkinCodes(), (std::vector<std::string>{"nigiri", "california", "sashimi", "shrimp", "uramaki"}));
    for (const std::string& skin : SkinCodes()) {
        // Nine frames for each skin, numbered from 0, as in runner_nigiri_walk_0 to
        // runner_nigiri_walk_3.
        for (const auto& [motion, frames] : {std::pair{"walk", 4}, std::pair{"jump", 2}, std::pair{"death", 3}}) {
            for (int i = 0; i < frames; ++i) {
                const std::string name = "runner_" + skin + "_" + motion + "_" + std::to_string(i);
                EXPECT_TRUE(names.count(name)) << name;
            }
        }
    }
    // Without a sprite that has a border, the border checks in the loop above would pass without
    // testing anything.
    EXPECT_TRUE(
        std::any_of(sprites.begin(), sprites.end(), [](const SpriteRecipe& s) { return s.border.has_value(); }));
}

TEST(GeneratorTest, PlaylistNamesOnlyClipsThatAreMade)
{
    std::set<std::string> made;
    for (const SoundAsset& clip : MusicClips()) {
        // Clips are stored by output path while tracks give bare names, so the folder and
        // extension are added before the lookup below. A clip that no track uses is not an error.
        made.insert(clip.path);
    }
    const auto tracks = MusicPlaylist();
    ASSERT_GE(tracks.size(), 2u);
    for (const auto& track : tracks) {
        EXPECT_GE(track.size(), 2u);
        for (const std::string& clip : track) {
            EXPECT_TRUE(made.count("Music/" + clip + ".ogg")) << clip;
        }
    }
}

} // namespace

namespace {

namespace fs = std::filesystem;

// Gives each test an empty output folder under the system's temporary directory and deletes it
// afterwards.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path()
            / ("zarezora-manifest-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left; a missing folder is
        // no error.
        fs::remove_all(root);
        fs::create_directories(root / "out" / "Resources" / "Sprites");
    }
    void TearDown() override { fs::remove_all(root); }
    void Touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    fs::path root;
};

TEST_F(ManifestTest, RemovesOnlyWhatAnEarlierRunWroteAndThisOneDoesNot)
{
    const fs::path out = root / "out";
    Touch(out / "Resources/Sprites/old.png");
    Touch(out / "Resources/Sprites/kept.png");
    Touch(out / "Resources/Configs/Environment.json");
    // Both files are already on disk, but no earlier list names them, so nothing is due for
    // deletion yet. This call leaves behind the list that the next one compares with.
    ReplaceManifest(out, {"Resources/Sprites/old.png", "Resources/Sprites/kept.png"});
    EXPECT_TRUE(fs::exists(out / "Resources/Sprites/old.png")) << "a first run deletes nothing";

    // old.png is in the previous list and not in this one, so it goes. Environment.json was in
    // neither list, which is what protects it.
    ReplaceManifest(out, {"Resources/Sprites/kept.png", "Resources/Sprites/new.png"});
    EXPECT_FALSE(fs::exists(out / "Resources/Sprites/old.png"));
    EXPECT_TRUE(fs::exists(out / "Resources/Sprites/kept.png"));
    EXPECT_TRUE(fs::exists(out / "Resources/Configs/Environment.json")) << "files it never wrote stay";
}

TEST_F(ManifestTest, ADamagedListCannotReachOutsideTheOutputFolder)
{
    const fs::path out = root / "out";
    Touch(root / "precious.txt");
    // The lines try a parent path, an absolute path, an empty entry and a path that climbs out
    // after starting inside Resources. The temporary stream closes at the end of the statement, so
    // the text is on disk before the list is read.
    std::ofstream(out / ManifestName) << "../precious.txt\n"
                                      << (root / "precious.txt").string() << "\n\nResources/../../precious.txt\n";
    // With an empty new list every old entry counts as no longer written, so each bad line comes
    // up for deletion.
    ReplaceManifest(out, {});
    EXPECT_TRUE(fs::exists(root / "precious.txt"));
}

} // namespace
