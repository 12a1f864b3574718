// Reads what the build's asset generator wrote into the assets folder.
#include "asset_generator/AppIcon.h"
#include "asset_generator/Generator.h"
#include "asset_generator/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Tools::AssetGenerator;

// ZAREZORA_ASSETS_DIR has to be defined as a string when this is compiled; the tests read the
// generated tree below it and write nothing there.
const fs::path Resources = fs::path(ZAREZORA_ASSETS_DIR) / "Resources";

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts to RGBA32 so that bytes lie in the order R, G, B, A on every platform, and byte 3 of a
// pixel is its alpha. The conversion makes a new surface, and the loaded one is freed on return.
// The result is null when loading or converting fails, so callers check it before use.
SurfacePtr LoadRgba(const fs::path& path)
{
    SurfacePtr loaded(IMG_Load(path.string().c_str()), &SDL_FreeSurface);
    if (!loaded) {
        return {nullptr, &SDL_FreeSurface};
    }
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface};
}

// Steps by pitch, not by width * 4, because SDL may pad its rows. The pointer is valid only as
// long as the surface lives.
const std::uint8_t* Row(const SDL_Surface& s, int y)
{
    return static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
}

nlohmann::json ReadJson(const fs::path& path)
{
    std::ifstream file(path);
    // This check only records the path in the report; the parse after it still runs, and throws
    // when there is no text to read.
    EXPECT_TRUE(file) << path;
    return nlohmann::json::parse(file);
}

// Samples of all channels lie interleaved in one list, so its size is frames times channels.
struct Wav {
    SDL_AudioSpec audioFormat{};
    std::vector<std::int16_t> samples;
};

bool LoadWav(const fs::path& path, Wav& out)
{
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &out.audioFormat, &data, &length) == nullptr) {
        return false;
    }
    // SDL gives the length in bytes and the samples take two each. The bytes are copied as they
    // are, without converting, so the caller has to check that audioFormat is 16-bit. The copy
    // must come before SDL_FreeWAV releases the buffer.
    out.samples.resize(length / 2);
    std::memcpy(out.samples.data(), data, out.samples.size() * 2);
    SDL_FreeWAV(data);
    return true;
}

// Loads the atlas image and its JSON once for the whole suite, since each test only reads them.
// The image may be null after a failed load, so each test asserts it before touching pixels.
class GeneratedAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        atlasJson = ReadJson(Resources / "SpriteAtlases" / "MainSpriteAtlas.json");
        atlas = LoadRgba(Resources / "SpriteAtlases" / "MainSpriteAtlas.png");
    }
    // Frees the surface when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { atlas.reset(); }
    static inline nlohmann::json atlasJson;
    static inline SurfacePtr atlas{nullptr, &SDL_FreeSurface};
};

TEST_F(GeneratedAssetsTest, AtlasDescribesItsImageWithoutOverlaps)
{
    ASSERT_TRUE(atlas) << IMG_GetError();
    const SDL_Surface& image = *atlas;
    EXPECT_EQ(atlasJson["image"], "MainSpriteAtlas.png");
    EXPECT_EQ(atlasJson["width"], image.w);
    EXPECT_EQ(atlasJson["height"], image.h);
    EXPECT_EQ(atlasJson["placeholder"], PlaceholderSprite);
    const auto& sprites = atlasJson["sprites"];
    ASSERT_FALSE(sprites.empty());
    std::set<std::string> names;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        // insert reports false in second when the name was there already, which makes a duplicate
        // fail.
        EXPECT_TRUE(names.insert(s["name"].get<std::string>()).second) << s["name"];
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image.w && y + h <= image.h) << s["name"];
        // Starting at i + 1 compares each pair once and never a sprite with itself.
        for (std::size_t j = i + 1; j < sprites.size(); ++j) {
            const auto& o = sprites[j];
            const int ox = o["x"], oy = o["y"], ow = o["w"], oh = o["h"];
            // Two rects are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: x 0 with w 10 passes beside ox 10.
            ASSERT_TRUE(x + w <= ox || ox + ow <= x || y + h <= oy || oy + oh <= y)
                << s["name"] << " overlaps " << o["name"];
        }
    }
    EXPECT_TRUE(names.count(PlaceholderSprite));
}

TEST_F(GeneratedAssetsTest, EverySpriteIsInTheAtlasAloneWithItsWholeSize)
{
    ASSERT_TRUE(atlas);
    EXPECT_LE(atlas->w, 2048);
    EXPECT_LE(atlas->h, 2048);
    // A missing folder and an empty one both pass. exists must be asked first, because is_empty
    // throws for a path that is not there.
    EXPECT_FALSE(fs::exists(Resources / "Sprites") && !fs::is_empty(Resources / "Sprites"))
        << "sprites ship in the atlas only";
    std::map<std::string, nlohmann::json> entries;
    for (const auto& s : atlasJson["sprites"]) {
        entries[s["name"].get<std::string>()] = s;
    }
    for (const SpriteRecipe& recipe : AllSprites()) {
        SCOPED_TRACE(recipe.name);
        // Must come before the lookup below, since operator[] would quietly add a null entry for a
        // missing name.
        ASSERT_TRUE(entries.count(recipe.name));
        const auto& entry = entries[recipe.name];
        // An entry without trim counts as cut by zero on all sides, so the size sums below hold
        // for both kinds.
        const nlohmann::json trim = entry.value("trim",
            nlohmann::json{{"left", 0}, {"bottom", 0}, {"right", 0}, {"top", 0}});
        // The kept width and the two cuts must add up to the drawn width: 120 kept with 3 and 5
        // cut off stands for 128.
        EXPECT_EQ(entry["w"].get<int>() + trim["left"].get<int>() + trim["right"].get<int>(), recipe.width);
        EXPECT_EQ(entry["h"].get<int>() + trim["bottom"].get<int>() + trim["top"].get<int>(), recipe.height);
        EXPECT_TRUE(!entry.contains("trim") || (recipe.tiles == TileMode::None && !recipe.border))
            << "tiling and sliced sprites keep their edges";
        EXPECT_NEAR(entry["pivot"]["x"].get<double>(), recipe.pivot.x, 1e-6);
        EXPECT_NEAR(entry["pivot"]["y"].get<double>(), recipe.pivot.y, 1e-6);
        EXPECT_EQ(entry.contains("border"), recipe.border.has_value());
        const int ax = entry["x"], ay = entry["y"], w = entry["w"], h = entry["h"];
        int visible = 0;
        for (int y = 0; y < h; ++y) {
            // Points at the sprite's left edge within the atlas row, so x below counts from the
            // sprite and not from the atlas.
            const std::uint8_t* row = Row(*atlas, ay + y) + ax * 4;
            for (int x = 0; x < w; ++x) {
                visible += row[x * 4 + 3] > 16 ? 1 : 0;
            }
        }
        // More than 2% of the full picture must have alpha above 16. For 128 x 128 that is 16384 /
        // 50 = 327, so at least 328 pixels.
        EXPECT_GT(visible, recipe.width * recipe.height / 50) << "almost nothing drawn";
        if (entry.contains("trim")) {
            // The cut keeps a clear pixel where it cut, so filtering still fades the edge out.
            auto clearColumn = [&](int x) {
                bool clear = true;
                for (int y = 0; y < h; ++y) {
                    clear = clear && Row(*atlas, ay + y)[(ax + x) * 4 + 3] == 0;
                }
                return clear;
            };
            // Only a side that was cut has to be clear; on an uncut side the drawing may reach the
            // border.
            if (trim["left"].get<int>() > 0) {
                EXPECT_TRUE(clearColumn(0));
            }
            if (trim["right"].get<int>() > 0) {
                EXPECT_TRUE(clearColumn(w - 1));
            }
        }
    }
}

TEST_F(GeneratedAssetsTest, TilingSpritesJoinWithoutASeam)
{
    ASSERT_TRUE(atlas);
    std::map<std::string, nlohmann::json> entries;
    for (const auto& s : atlasJson["sprites"]) {
        entries[s["name"].get<std::string>()] = s;
    }
    for (const SpriteRecipe& recipe : AllSprites()) {
        if (recipe.tiles == TileMode::None) {
            continue;
        }
        SCOPED_TRACE(recipe.name);
        const auto& entry = entries[recipe.name];
        const int ax = entry["x"], ay = entry["y"], w = entry["w"], h = entry["h"];
        // Coordinates count from the sprite's corner, and x may be -1 to reach the padding left of
        // it.
        auto pixel = [&](int x, int y) { return Row(*atlas, ay + y) + (ax + x) * 4; };
        // The step from the last column back to the first should look like any step between neighbours.
        auto columnStep = [&](int a, int b) {
            // Adds the differences of all four channels down the column and divides by the height,
            // giving the mean difference per row.
            double sum = 0;
            for (int y = 0; y < h; ++y) {
                for (int c = 0; c < 4; ++c) {
                    sum += std::abs(pixel(a, y)[c] - pixel(b, y)[c]);
                }
            }
            return sum / h;
        };
        double typical = 0;
        for (int x = 1; x < w; ++x) {
            // Keeps the largest step inside the picture, so the seam may be as sharp as the
            // sharpest neighbours but no sharper, give or take 1. With a largest step of 12, a
            // seam of 13 still passes.
            typical = std::max(typical, columnStep(x - 1, x));
        }
        EXPECT_LE(columnStep(w - 1, 0), typical + 1.0);
        // The padding left of the picture repeats its right edge, so filtering across the seam of two
        // copies in the atlas sees what the next copy holds.
        for (int y = 0; y < h; y += 7) {
            EXPECT_EQ(std::memcmp(pixel(-1, y), pixel(w - 1, y), 4), 0) << "row " << y;
        }
        // Sprites that tile only sideways never meet top to bottom, so their rows need not join.
        if (recipe.tiles == TileMode::Both) {
            double rowSeam = 0;
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 4; ++c) {
                    rowSeam += std::abs(pixel(x, h - 1)[c] - pixel(x, 0)[c]);
                }
            }
            double rowTypical = 0;
            for (int y = 1; y < h; ++y) {
                double step = 0;
                for (int x = 0; x < w; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        step += std::abs(pixel(x, y - 1)[c] - pixel(x, y)[c]);
                    }
                }
                rowTypical = std::max(rowTypical, step);
            }
            // These sums are not divided by the width, so a slack of w here equals the 1.0 per
            // pixel allowed for columns.
            EXPECT_LE(rowSeam, rowTypical + w);
        }
    }
}

TEST(GeneratedSoundsTest, ClipFolderHoldsTheInterfaceSoundsAndEffects)
{
    for (const char* name : {"UI_open", "UI_close", "UI_click", "SFX_coin", "SFX_gem", "SFX_jump", "SFX_hit",
             "SFX_health", "SFX_shield", "SFX_magnet", "SFX_finish", "SFX_fail"}) {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(LoadWav(Resources / "AudioClips" / (std::string(name) + ".wav"), wav)) << SDL_GetError();
        EXPECT_EQ(wav.audioFormat.freq, 44100);
        EXPECT_EQ(wav.audioFormat.format, AUDIO_S16LSB);
        EXPECT_TRUE(wav.audioFormat.channels == 1 || wav.audioFormat.channels == 2);
        // The list holds all channels, so 44100 stereo samples at 44100 Hz last half a second. The
        // cast comes first to keep the divisions from dropping the fraction.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.audioFormat.channels
            / wav.audioFormat.freq;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 3.0);
        int loudest = 0;
        for (std::int16_t s : wav.samples) {
            // As an int, -32768 becomes 32768 without overflow, and the upper limit below then
            // counts it as clipped.
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(loudest, 8000) << "audible";
        EXPECT_LT(loudest, 32767) << "not clipped";
    }
}

TEST(GeneratedSoundsTest, PlaylistNamesMusicClipsOfTenToThirtySeconds)
{
    const auto playlist = ReadJson(Resources / "Music" / "Playlist.json");
    ASSERT_TRUE(playlist.is_array());
    ASSERT_GE(playlist.size(), 2u);
    std::set<std::string> checked;
    for (const auto& track : playlist) {
        ASSERT_TRUE(track.contains("SoundList"));
        ASSERT_GE(track["SoundList"].size(), 2u);
        for (const auto& clip : track["SoundList"]) {
            const std::string name = clip.get<std::string>();
            // Tracks may share a clip; decoding it once is enough.
            if (!checked.insert(name).second) {
                continue;
            }
            SCOPED_TRACE(name);
            const fs::path file = Resources / "Music" / (name + ".ogg");
            EXPECT_FALSE(fs::exists(Resources / "Music" / (name + ".wav"))) << "music ships compressed only";
            OggVorbis_File ogg;
            ASSERT_EQ(ov_fopen(file.string().c_str(), &ogg), 0) << file;
            // A link of -1 asks for the current stream here, and for the length of the whole file
            // in ov_time_total.
            const vorbis_info* info = ov_info(&ogg, -1);
            EXPECT_EQ(info->rate, 44100);
            EXPECT_EQ(info->channels, 2);
            const double seconds = ov_time_total(&ogg, -1);
            EXPECT_GE(seconds, 10.0);
            EXPECT_LE(seconds, 30.0);
            // Raw 16-bit stereo takes 4 bytes per frame, or 176400 bytes a second. The file must
            // stay below a sixth of that, so a 10 second clip must be under 294000 bytes.
            EXPECT_LT(static_cast<double>(fs::file_size(file)), seconds * 44100 * 4 / 6) << "compressed";
            double energy = 0;
            std::size_t count = 0;
            char buffer[8192];
            int section = 0;
            // The arguments ask for little-endian, 2-byte, signed samples. ov_read returns the
            // number of bytes decoded, often less than the buffer holds, then 0 at the end or a
            // negative value on an error; both end the loop.
            for (long read = 0; (read = ov_read(&ogg, buffer, sizeof(buffer), 0, 2, 1, &section)) > 0;) {
                const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
                for (long i = 0; i < read / 2; ++i) {
                    energy += static_cast<double>(samples[i]) * samples[i];
                }
                count += static_cast<std::size_t>(read / 2);
            }
            ov_clear(&ogg);
            // Root mean square over the samples of both channels, where full scale is 32768. If
            // nothing was decoded the division is 0 / 0, and the resulting NaN fails the
            // comparison too.
            EXPECT_GT(std::sqrt(energy / static_cast<double>(count)), 1000.0) << "music, not silence";
        }
    }
}

TEST(GeneratedIconsTest, EverySizeIsARoundedOpaqueTileOnATransparentSquare)
{
    const fs::path assets = ZAREZORA_ASSETS_DIR;
    for (const int size : AppIconSizes) {
        SCOPED_TRACE(size);
        const SurfacePtr icon = LoadRgba(assets / AppIconPath(size));
        ASSERT_TRUE(icon) << IMG_GetError();
        ASSERT_EQ(icon->w, size);
        ASSERT_EQ(icon->h, size);
        auto alpha = [&](int x, int y) { return Row(*icon, y)[x * 4 + 3]; };
        // Desktops draw icons on any background: the corners outside the rounded tile stay clear, the
        // middle is solid.
        for (const auto& [x, y] :
            {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}}) {
            EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
        }
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                std::uint32_t rgb = 0;
                // Copies only the three colour bytes and leaves the fourth at zero, so pixels that
                // differ in alpha alone count as one colour.
                std::memcpy(&rgb, Row(*icon, y) + x * 4, 3);
                colours.insert(rgb);
            }
        }
        // The demand grows with the icon: a side of 64 pixels needs at least 65 different colours.
        EXPECT_GT(colours.size(), static_cast<std::size_t>(size)) << "a picture, not a flat tile";
    }
    const SurfacePtr window = LoadRgba(assets / WindowIconPath);
    const SurfacePtr same = LoadRgba(assets / AppIconPath(WindowIconSize));
    ASSERT_TRUE(window && same);
    ASSERT_EQ(window->w, WindowIconSize);
    for (int y = 0; y < WindowIconSize; ++y) {
        // Compares the pixels of each row and leaves out any padding behind them, whose content
        // and length may differ between surfaces.
        ASSERT_EQ(std::memcmp(Row(*window, y), Row(*same, y), static_cast<std::size_t>(WindowIconSize) * 4), 0) << y;
    }
}

TEST(GeneratedAssetsCopyTest, PackagedAssetsAreInTheSameTree)
{
    const fs::path packaged = fs::path(ZAREZORA_SOURCE_DIR) / "assets";
    if (!fs::exists(packaged)) {
        GTEST_SKIP() << "no packaged assets yet";
    }
    // Walks the packaged tree only, so the assets folder may hold more files, such as the
    // generated ones, without failing.
    for (const auto& entry : fs::recursive_directory_iterator(packaged)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Keeps the path below the packaged folder: a file at A/b.png there is looked for at
        // A/b.png in the assets folder.
        const fs::path copy = fs::path(ZAREZORA_ASSETS_DIR) / fs::relative(entry.path(), packaged);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        std::ifstream a(entry.path(), std::ios::binary);
        std::ifstream b(copy, std::ios::binary);
        // Given both ends, equal also fails when one file is merely a longer version of the other.
        // The binary mode above keeps line endings from being translated.
        EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {})) << copy;
    }
}

} // namespace
