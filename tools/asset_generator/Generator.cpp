/*
 * Turns the sprite, sound and icon recipes into the files of an output folder. Generate drives it
 * all: it creates the folders, renders sprites, sounds and icons as parallel jobs, then on one
 * thread packs the trimmed sprites into an atlas, writes the JSON that describes it, and finally
 * replaces the manifest. The jobs share only read-only recipes and a result list in which each
 * sprite job owns one slot. Packing has to wait for all jobs, because a sprite's final size is
 * known only after trimming, and the manifest comes last so that a failed run leaves the previous
 * one in place.
 */
#include "asset_generator/Generator.h"

#include "asset_generator/AppIcon.h"
#include "asset_generator/OggWriter.h"
#include "asset_generator/Sounds.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace Tools::AssetGenerator {

namespace fs = std::filesystem;

namespace {

// Floats are written in their shortest round-trip form (0.05, not 0.05000000074505806).
double ShortFloat(float value)
{
    // The shortest text that reads back as the same float is parsed as a double, and the JSON
    // writer then prints that double just as briefly. A plain cast would carry the float's
    // rounding error into the extra digits. 32 characters hold any shortest float plus the
    // terminator, which to_chars does not write.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

void WriteText(const fs::path& path, const std::string& text)
{
    // Binary mode keeps "\n" as one byte on every platform, so the output is the same everywhere.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string() + " for writing");
    }
    file << text;
    // The stream buffers its data, so an error such as a full disk may show up only when it is
    // flushed.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Runs every job on a few threads; the first failure is rethrown once all threads have stopped.
void RunParallel(const std::vector<std::function<void()>>& jobs, unsigned threads)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker. After a failure no further
        // jobs are started, but those already running finish.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                // Several jobs can fail at about the same time; only the first exception to take
                // the lock is kept.
                if (!failure) {
                    failure = std::current_exception();
                }
                failed = true;
            }
        }
    };
    // Never more threads than jobs, and at least one: 8 threads for 3 jobs gives 3, and an empty
    // list gives 1, which returns at once.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well; a count of 3 creates two threads.
    for (unsigned i = 1; i < count; ++i) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // All workers have been joined here, so the failure can be read without the lock.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

// Deletes files that the old manifest lists and the new one does not, then writes the new list.
// With old entries a.png and b.png and only b.png written now, a.png is removed. The old file must
// be read before WriteText truncates it. The set sorts the paths and drops duplicates, so the
// manifest does not depend on the order of the input.
void ReplaceManifest(const fs::path& output, const std::vector<std::string>& written)
{
    const std::set<std::string> current(written.begin(), written.end());
    const fs::path manifest = output / ManifestName;
    if (std::ifstream previous{manifest}) {
        for (std::string line; std::getline(previous, line);) {
            // Normalising first folds inner dots, so "Icons/../../x" becomes "../x" and is caught
            // by the test on the first component. The empty test must stay ahead of that one,
            // which dereferences begin().
            const fs::path relative = fs::path(line).lexically_normal();
            // A damaged list must not reach outside the output folder.
            if (line.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == ".."
                || current.count(line)) {
                continue;
            }
            // A stale file that is already gone or cannot be removed does not stop the run.
            std::error_code ignored;
            fs::remove(output / relative, ignored);
        }
    }
    std::string text;
    for (const std::string& path : current) {
        text += path + "\n";
    }
    WriteText(manifest, text);
}

std::vector<std::uint8_t> RenderSprite(const SpriteRecipe& recipe)
{
    Canvas canvas(recipe.width, recipe.height, recipe.unitsWide);
    recipe.draw(canvas);
    return canvas.ToRgba8();
}

// Cuts transparent margins off the pixels and records their widths in the trim. The pixels must
// still have the recipe's full size, so a second call on a sprite that was already cut throws.
void TrimSprite(RenderedSprite& sprite)
{
    const SpriteRecipe& recipe = *sprite.recipe;
    sprite.trim = {};
    // Tiled sprites must keep their full size, because ComposeAtlas wraps at the sprite's width or
    // height and a cut would change the period.
    if (recipe.tiles != TileMode::None || recipe.border) {
        return;
    }
    const int width = recipe.width;
    const int height = recipe.height;
    if (sprite.rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("the pixels do not match the size of sprite " + recipe.name);
    }
    int minX = width;
    int minY = height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sprite
                    .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))
                            * 4
                        + 3]
                != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // A fully transparent sprite keeps one pixel, so it never ends up with an empty rectangle.
    if (maxX < 0) {
        minX = maxX = minY = maxY = 0;
    } else {
        // One transparent pixel is kept around the content where there is room, so the padding
        // that ComposeAtlas copies from the edge is transparent too. If columns 3 to 6 of 10 are
        // used, 2 to 7 are kept and both side margins are 2.
        minX = std::max(minX - 1, 0);
        minY = std::max(minY - 1, 0);
        maxX = std::min(maxX + 1, width - 1);
        maxY = std::min(maxY + 1, height - 1);
    }
    // Rows run from the top, so the top margin is the first rows.
    const SpriteTrim trim{minX, height - 1 - maxY, width - 1 - maxX, minY};
    if (!trim.Any()) {
        return;
    }
    const int keptWidth = maxX - minX + 1;
    std::vector<std::uint8_t> kept;
    kept.reserve(static_cast<std::size_t>(keptWidth) * static_cast<std::size_t>(maxY - minY + 1) * 4);
    for (int y = minY; y <= maxY; ++y) {
        const auto from = sprite.rgba.begin()
            + static_cast<std::ptrdiff_t>(
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(minX)) * 4);
        kept.insert(kept.end(), from, from + static_cast<std::ptrdiff_t>(keptWidth) * 4);
    }
    sprite.rgba = std::move(kept);
    sprite.trim = trim;
}

// Copies each sprite to its rectangle and fills a ring of padding around it, so that sampling just
// past an edge does not pick up a neighbour. Sprites and rectangles are matched by index.
std::vector<std::uint8_t> ComposeAtlas(const std::vector<RenderedSprite>& sprites, const AtlasLayout& layout,
    int padding)
{
    if (sprites.size() != layout.rects.size()) {
        throw std::invalid_argument("the atlas layout does not match the sprites");
    }
    const auto atlasWidth = static_cast<std::size_t>(layout.width);
    std::vector<std::uint8_t> atlas(atlasWidth * static_cast<std::size_t>(layout.height) * 4, 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRecipe& recipe = *sprites[i].recipe;
        const PackedRect& rect = layout.rects[i];
        if (rect.width != sprites[i].Width() || rect.height != sprites[i].Height()
            || sprites[i].rgba.size()
                != static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4) {
            throw std::invalid_argument("atlas rect does not match sprite " + recipe.name);
        }
        // The loops below write from rect.x - padding up to rect.x + rect.width + padding - 1, and
        // likewise in y, so the ring must fit inside the atlas as well.
        if (rect.x < padding || rect.y < padding || rect.x + rect.width + padding > layout.width
            || rect.y + rect.height + padding > layout.height) {
            throw std::invalid_argument("atlas rect with its padding is outside the atlas: " + recipe.name);
        }
        for (int y = -padding; y < rect.height + padding; ++y) {
            for (int x = -padding; x < rect.width + padding; ++x) {
                const bool wrapX = recipe.tiles != TileMode::None;
                const bool wrapY = recipe.tiles == TileMode::Both;
                // Tiled sprites take their padding from the opposite edge, others repeat the
                // nearest pixel. The second remainder handles negative x: for width 8, -1 gives -1
                // + 8 = 7, and 8 gives 0. A clamped -1 gives 0.
                const int sx = wrapX ? (x % rect.width + rect.width) % rect.width : std::clamp(x, 0, rect.width - 1);
                const int sy = wrapY ? (y % rect.height + rect.height) % rect.height
                                     : std::clamp(y, 0, rect.height - 1);
                const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(rect.width)
                                             + static_cast<std::size_t>(sx))
                    * 4;
                const std::size_t to = (static_cast<std::size_t>(rect.y + y) * atlasWidth
                                           + static_cast<std::size_t>(rect.x + x))
                    * 4;
                std::copy_n(sprites[i].rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                    atlas.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
    }
    return atlas;
}

std::string AtlasJson(const std::vector<RenderedSprite>& sprites, const AtlasLayout& layout,
    const std::string& imageName)
{
    // The ordered type keeps keys in the order they are added, which keeps the file's layout
    // stable.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRecipe& recipe = *sprites[i].recipe;
        const PackedRect& rect = layout.rects.at(i);
        nlohmann::ordered_json entry;
        entry["name"] = recipe.name;
        entry["x"] = rect.x;
        entry["y"] = rect.y;
        // Size after trimming; the margins cut off are given under "trim" when there are any.
        entry["w"] = rect.width;
        entry["h"] = rect.height;
        entry["pivot"] = {{"x", ShortFloat(recipe.pivot.x)}, {"y", ShortFloat(recipe.pivot.y)}};
        if (recipe.border) {
            entry["border"] = {{"left", recipe.border->left}, {"bottom", recipe.border->bottom},
                {"right", recipe.border->right}, {"top", recipe.border->top}};
        }
        if (const SpriteTrim& trim = sprites[i].trim; trim.Any()) {
            entry["trim"] = {{"left", trim.left}, {"bottom", trim.bottom}, {"right", trim.right}, {"top", trim.top}};
        }
        entries.push_back(std::move(entry));
    }
    nlohmann::ordered_json atlas;
    atlas["image"] = imageName;
    atlas["width"] = layout.width;
    atlas["height"] = layout.height;
    atlas["placeholder"] = PlaceholderSprite;
    atlas["sprites"] = std::move(entries);
    return atlas.dump(1, '\t') + "\n";
}

std::string PlaylistJson(const std::vector<std::vector<std::string>>& tracks)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& clips : tracks) {
        // The outer braces hold one key and value, so each track becomes an object: {"SoundList":
        // [clips]}.
        list.push_back({{"SoundList", clips}});
    }
    return list.dump(1, '\t') + "\n";
}

fs::path AppIconPath(int size)
{
    // Follows the hicolor icon theme layout, relative to the output folder: size 48 gives
    // Icons/hicolor/48x48/apps.
    return fs::path("Icons") / "hicolor" / fmt::format("{0}x{0}", size) / "apps" / (std::string(AppIconName) + ".png");
}

GeneratorReport Generate(const GeneratorOptions& options)
{
    const auto started = std::chrono::steady_clock::now();
    if (options.output.empty()) {
        throw std::invalid_argument("the generator needs an output folder");
    }
    const fs::path resources = options.output / "Resources";
    for (const char* folder : {"SpriteAtlases", "AudioClips", "Music", "Icons"}) {
        fs::create_directories(resources / folder);
    }
    for (const int size : AppIconSizes) {
        fs::create_directories((options.output / AppIconPath(size)).parent_path());
    }

    const std::vector<SpriteRecipe> recipes = AllSprites();
    std::set<std::string> names;
    // Checked before any rendering, so a duplicate name fails early.
    for (const SpriteRecipe& recipe : recipes) {
        if (!names.insert(recipe.name).second) {
            throw std::runtime_error("two sprites are named " + recipe.name);
        }
    }
    // The jobs hold references into these lists and the recipes, so they must stay alive and
    // unchanged until RunParallel returns.
    const std::vector<SoundAsset> effects = SoundEffects();
    const std::vector<SoundAsset> music = MusicClips();

    // The PNG writer's set-up is not thread-safe; do it once before the workers start.
    IMG_Init(IMG_INIT_PNG);

    // Sized up front: each job fills its own slot without a lock, and the order stays that of the
    // recipes whichever job ends first. The slots keep pointers into the recipes.
    std::vector<RenderedSprite> rendered(recipes.size());
    std::vector<std::function<void()>> jobs;
    // Longest jobs first, so no core sits idle at the end.
    for (const SoundAsset& clip : music) {
        jobs.emplace_back([&clip, &resources] { WriteOggVorbis((resources / clip.path).string(), clip.render()); });
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        jobs.emplace_back([&, i] {
            const SpriteRecipe& recipe = recipes[i];
            rendered[i] = {&recipe, RenderSprite(recipe), {}};
            TrimSprite(rendered[i]);
        });
    }
    for (const SoundAsset& effect : effects) {
        jobs.emplace_back([&effect, &resources] { WriteWav((resources / effect.path).string(), effect.render()); });
    }
    for (const int size : AppIconSizes) {
        jobs.emplace_back([size, &options] {
            const std::vector<std::uint8_t> rgba = RenderSprite(AppIcon(size));
            SavePng((options.output / AppIconPath(size)).string(), rgba, size, size);
            // The window icon is written only if its size is one of AppIconSizes.
            if (size == WindowIconSize) {
                SavePng((options.output / WindowIconPath).string(), rgba, size, size);
            }
        });
    }
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned threads = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    RunParallel(jobs, threads);

    std::vector<PackedRect> sizes;
    for (const RenderedSprite& sprite : rendered) {
        // Only the sizes matter as input; the positions come back in the layout.
        sizes.push_back({0, 0, sprite.Width(), sprite.Height()});
    }
    const AtlasLayout layout = PackAtlas(sizes, AtlasPadding, AtlasMaxSize);
    const fs::path atlasFolder = resources / "SpriteAtlases";
    SavePng((atlasFolder / "MainSpriteAtlas.png").string(), ComposeAtlas(rendered, layout, AtlasPadding), layout.width,
        layout.height);
    WriteText(atlasFolder / "MainSpriteAtlas.json", AtlasJson(rendered, layout, "MainSpriteAtlas.png"));
    WriteText(resources / "Music" / "Playlist.json", PlaylistJson(MusicPlaylist()));

    // Has to name every file this run writes, relative to the output folder and with forward
    // slashes. A file left out here but listed in the old manifest would be deleted by
    // ReplaceManifest right after being written.
    std::vector<std::string> written{"Resources/SpriteAtlases/MainSpriteAtlas.png",
        "Resources/SpriteAtlases/MainSpriteAtlas.json", "Resources/Music/Playlist.json"};
    for (const int size : AppIconSizes) {
        written.push_back(AppIconPath(size).generic_string());
    }
    written.emplace_back(WindowIconPath);
    for (const auto* list : {&music, &effects}) {
        for (const SoundAsset& sound : *list) {
            written.push_back("Resources/" + sound.path);
        }
    }
    ReplaceManifest(options.output, written);

    GeneratorReport report;
    report.sprites = recipes.size();
    report.sounds = effects.size();
    report.musicClips = music.size();
    report.icons = AppIconSizes.size();
    report.atlasWidth = layout.width;
    report.atlasHeight = layout.height;
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

} // namespace Tools::AssetGenerator
