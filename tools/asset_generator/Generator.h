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
constexpr int AtlasMaxSize = 4096;

// A drawn sprite, straight-alpha RGBA rows from the top.
struct RenderedSprite final {
    const SpriteRecipe* recipe = nullptr;
    std::vector<std::uint8_t> rgba;
};

[[nodiscard]] std::vector<std::uint8_t> RenderSprite(const SpriteRecipe& recipe);

// The atlas image for a layout: each sprite copied to its rect, and the padding around it filled with
// its own edge pixels (or, along the directions a sprite tiles, with the opposite edge), so filtering
// never picks up a neighbour's colour.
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
