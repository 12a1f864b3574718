#include "host/GameHost.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/Settings.h"
#include "engine/services/SpreadsheetClient.h"
#include "engine/storage/Storage.h"
#include "scenes/SceneSetup.h"

#include <atomic>
#include <random>

namespace Host {

namespace {
std::atomic<bool> stopRequested{false};
}

GameHost::GameHost(GameOptions options) : _options(std::move(options))
{
    if (_options.DataDir) {
        Engine::Storage::SetPersistentDataPath(*_options.DataDir);
    }
    const std::uint32_t seed = _options.Seed.value_or(std::random_device{}());
    _world = std::make_unique<Engine::World>(seed);
    Engine::Debug::DefaultLogger().BindMainThread();
    RegisterServices();
    Scenes::RegisterScenes(*_world);
}

GameHost::~GameHost()
{
    // The world goes first: its teardown still reaches the services.
    _world.reset();
}

void GameHost::RegisterServices()
{
    _world->OwnService(std::make_unique<Engine::ResourceStore>());
    const auto& settings = _world->OwnService(std::make_unique<Engine::Settings>(Engine::Settings::Load()));
    auto& web = _world->OwnService(std::make_unique<Engine::WebClient>(_world->GetMainThreadQueue()));
    _world->OwnService(std::make_unique<Engine::SpreadsheetClient>(web, settings.SpreadsheetUrl));
    _world->OwnService(std::make_unique<Engine::Physics>(*_world));
}

void GameHost::RequestStop() noexcept { stopRequested.store(true); }

int GameHost::Run()
{
    _world->LoadSceneAsync("AppScene", Engine::LoadSceneMode::Single);
    std::int64_t frame = 0;
    while (!stopRequested.load()) {
        if (_options.Frames && frame >= *_options.Frames) {
            break;
        }
        _world->Step(HeadlessFrameTime);
        ++frame;
    }
    return 0;
}

} // namespace Host
