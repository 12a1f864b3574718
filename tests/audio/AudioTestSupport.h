/*
 * Gives the audio tests a temporary resources folder with real files in it. A test first writes
 * text, WAV clips or a small sprite atlas, then calls Store to get a resource store over the
 * folder with the render and audio loaders registered. The directory lives exactly as long as the
 * ResourceFolder object, so a store that may still read files should be gone before it.
 */
#pragma once

#include "audio/AssetManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/ResourceStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace Testing {

// A resources folder of the test's own, removed afterwards.
class ResourceFolder final {
public:
    // Process id and test name keep parallel test processes apart. The name comes from the running
    // test, so the object has to be created while a test is active. Anything left behind under the
    // same path is cleared first.
    ResourceFolder()
        : _root(std::filesystem::temp_directory_path()
            / ("zarezora-audio-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~ResourceFolder() { std::filesystem::remove_all(_root); }
    // A copy would share the path, and the first destructor to run would delete the directory
    // under the other.
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Root() const noexcept { return _root; }

    void WriteText(const std::string& relative, const std::string& text) const
    {
        std::filesystem::create_directories((_root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk when
        // the method returns.
        std::ofstream(_root / relative) << text;
    }

    // A WAV clip of `seconds` at 100 Hz.
    void WriteClip(const std::string& relative, float seconds) const
    {
        std::filesystem::create_directories((_root / relative).parent_path());
        // The sample count is seconds times 100: 0.1 gives 10 samples and 0.5 gives 50, in one
        // channel. The name "clip" does not reach the tests, which find the loaded clip under its
        // file name.
        const auto clip = Engine::AudioClip::Create("clip", static_cast<std::size_t>(seconds * 100.0F), 1, 100);
        const auto bytes = clip->EncodeWav();
        std::ofstream out(_root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // An atlas of 8 x 8 pixels with sprites "coin" and "placeholder".
    void WriteAtlas() const
    {
        std::filesystem::create_directories(_root / "SpriteAtlases");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 200, 0, 255));
        IMG_SavePNG(surface, (_root / "SpriteAtlases/MainSpriteAtlas.png").string().c_str());
        SDL_FreeSurface(surface);
        // The two sprites take opposite 4 x 4 corners of the image, coin from (0, 0) and
        // placeholder from (4, 4), so they do not overlap.
        WriteText("SpriteAtlases/MainSpriteAtlas.json", R"({"image": "MainSpriteAtlas.png", "width": 8, "height": 8,
            "placeholder": "placeholder", "sprites": [
            {"name": "coin", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": {"x": 0.5, "y": 0.5}},
            {"name": "placeholder", "x": 4, "y": 4, "w": 4, "h": 4, "pivot": {"x": 0.5, "y": 0.5}}]})");
    }

    // Each call opens a separate store owned by the caller. Loaders a test registered on an
    // earlier store are not carried over.
    [[nodiscard]] std::unique_ptr<Engine::ResourceStore> Store() const
    {
        auto store = std::make_unique<Engine::ResourceStore>(_root);
        Engine::RegisterRenderLoaders(*store);
        Engine::RegisterAudioClipLoader(*store);
        return store;
    }

private:
    std::filesystem::path _root;
};

} // namespace Testing
