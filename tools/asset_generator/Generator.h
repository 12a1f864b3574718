#pragma once

#include "asset_generator/AtlasPacker.h"
#include "asset_generator/Sprites.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools::AssetGenerator {

struct GeneratorOptions final {
    // The assets folder; everything is written below its "Resources" folder.
    std::filesystem::path output;
    // Worker threads; 0 uses every core.
    unsigned threads = 0;
};

struct GeneratorReport final {
    std::size_t sprites = 0;
    std::size_t sounds = 0;
    std::size_t musicClips = 0;
    std::size_t icons = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    double seconds = 0.0;
};

constexpr int AtlasPadding = 2;
// Phones refuse textures above 2048 pixels on a side, or draw them slowly.
constexpr int AtlasMaxSize = 2048;

// Transparent pixels cut away along each edge of a sprite before packing.
struct SpriteTrim final {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    [[nodiscard]] bool Any() const noexcept { return left != 0 || bottom != 0 || right != 0 || top != 0; }
};

// A drawn sprite, straight-alpha RGBA rows from the top: the recipe's whole picture, or after TrimSprite
// the part left once the transparent margins are cut away.
struct RenderedSprite final {
    const SpriteRecipe* recipe = nullptr;
    std::vector<std::uint8_t> rgba;
    SpriteTrim trim;

    [[nodiscard]] int Width() const noexcept { return recipe->width - trim.left - trim.right; }
    [[nodiscard]] int Height() const noexcept { return recipe->height - trim.bottom - trim.top; }
};

[[nodiscard]] std::vector<std::uint8_t> RenderSprite(const SpriteRecipe& recipe);

// Cuts the fully transparent margins off a sprite that neither tiles nor stretches by a border, keeping
// one transparent pixel around what is drawn: that pixel carries the edge colour, so filtering fades the
// edge out as it did on the whole picture. Tiling and sliced sprites keep their size. A sprite with
// nothing drawn keeps one pixel.
void TrimSprite(RenderedSprite& sprite);

// The atlas image for a layout (one rect per sprite, of its trimmed size): each sprite copied to its
// rect, and the padding around it filled with its own edge pixels (or, along the directions a sprite
// tiles, with the opposite edge), so filtering never picks up a neighbour's colour.
[[nodiscard]] std::vector<std::uint8_t> ComposeAtlas(const std::vector<RenderedSprite>& sprites,
    const AtlasLayout& layout, int padding);

// The atlas description: image file name, size, and one entry per sprite in the given order.
[[nodiscard]] std::string AtlasJson(const std::vector<RenderedSprite>& sprites, const AtlasLayout& layout,
    const std::string& imageName);

// The playlist in the form of the music tracks' definitions: [{"SoundList": [...]}, ...].
[[nodiscard]] std::string PlaylistJson(const std::vector<std::vector<std::string>>& tracks);

// The list of files a run wrote, kept in the output folder (outside Resources, so the game never sees it).
constexpr const char* ManifestName = "generated-files.txt";

// Records `written` (paths relative to `output`) as this run's files and deletes the files an earlier run
// recorded that this run no longer writes, so a renamed sprite leaves no stale copy behind. Only files
// named in the earlier list are ever deleted, and only below `output`.
void ReplaceManifest(const std::filesystem::path& output, const std::vector<std::string>& written);

// Where the application icon of one size goes, relative to the output folder: a hicolor theme tree
// outside Resources (the desktop reads it, the game does not), ready to be installed as it is.
[[nodiscard]] std::filesystem::path AppIconPath(int size);
// The copy the game loads for its window icon, relative to the output folder.
constexpr const char* WindowIconPath = "Resources/Icons/AppIcon.png";

// Draws every sprite and the application icon, synthesises every sound and writes them, the atlas and
// the playlist.
// Throws std::runtime_error on the first failure.
GeneratorReport Generate(const GeneratorOptions& options);

} // namespace Tools::AssetGenerator
