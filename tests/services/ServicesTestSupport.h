#pragma once

#include "support/PresentationFixture.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/Storage.h"
#include "engine/storage/TempFolder.h"
#include "player/PlayerModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

// The game's presentation context over the packaged tables and store catalogue, in a world of its own
// with a 1280 x 720 screen and input, and a data folder of its own for the player file.
class GameServices {
public:
    static constexpr float FrameTime = 1.0F / 60.0F;

    explicit GameServices(Engine::Settings settings = {})
    {
        Engine::Storage::SetPersistentDataPath(data.Path());
        Engine::RegisterRenderLoaders(resources);
        Engine::RegisterAudioClipLoader(resources);
        input.SetScreenSize(1280, 720);
        input.SetWindowSize(1280, 720);
        input.Attach(world);
        world.SetService(&screen);
        presentation = std::make_unique<PresentationFixture>(world, resources, std::move(settings));
    }
    ~GameServices()
    {
        presentation.reset();
        Engine::Storage::SetPersistentDataPath({});
    }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    [[nodiscard]] Game::Presentation::PresentationContext& Context() const { return presentation->Context(); }
    [[nodiscard]] Game::Model::Player::PlayerModel& Player() const { return Context().PlayerModel(); }

    // The data start of the game: the packaged tables, then a new player.
    void LoadPlayer() { Context().PostStartInitialization(); }

    void Frame() { world.Step(FrameTime); }
    void RunFor(float seconds)
    {
        const double until = world.GetTime().UnscaledTime() + static_cast<double>(seconds);
        while (world.GetTime().UnscaledTime() < until - 1e-6) {
            Frame();
        }
    }

    TestSupport::TempFolder data;
    Engine::ResourceStore resources{std::string(ZAREZORA_SOURCE_DIR) + "/assets/Resources"};
    Engine::Input input;
    Engine::Screen screen{1280, 720};
    Engine::World world;
    std::unique_ptr<PresentationFixture> presentation;
};

} // namespace Testing
