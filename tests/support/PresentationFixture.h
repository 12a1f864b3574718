#pragma once

#include "app/CommonApplication.h"
#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalStore.h"
#include "engine/services/Settings.h"
#include "engine/services/SpreadsheetClient.h"
#include "screens/GamePopupBehaviour.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

// The store catalogue that ships with the game.
inline std::vector<Engine::CatalogueProduct> PackagedStoreCatalogue()
{
    std::ifstream file(std::string(ZAREZORA_SOURCE_DIR) + "/assets/Resources/Store/Catalogue.json");
    std::ostringstream text;
    text << file.rdbuf();
    return Engine::LocalStore::ParseCatalogue(text.str());
}

// The real presentation context, built over a world of the test's own and published in the components'
// context slot, so that a subsystem's components are tested against the managers the game gives them.
// Tests that use it link app_game. The services (settings, web client, spreadsheet client, the local ad
// network and the local store with the packaged catalogue) outlive the world's use of them; the context is
// disposed and let go before them. The world must outlive the fixture.
class PresentationFixture final {
public:
    PresentationFixture(Engine::World& world, Engine::ResourceStore& resources, Engine::Settings settings = {})
        : _web(world.GetMainThreadQueue())
        , _settings(std::move(settings))
        , _ads(world, _settings.AdNetwork)
        , _store(world, PackagedStoreCatalogue(),
              Engine::LocalStore::Options{_settings.StoreInitializationFailure, _settings.StorePurchaseFailure})
    {
        world.SetService(&resources);
        world.SetService(&_sheets);
        world.SetService(&_settings);
        world.SetService(&_web);
        world.SetService(&_ads);
        world.SetService(&_store);
        _application = std::make_unique<Corvane::Common::CommonApplication>(world);
        _context = std::make_shared<Game::Presentation::PresentationContext>(*_application);
        Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext>::Inject(_context);
        Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext>::Inject(_context);
    }
    ~PresentationFixture()
    {
        _context->Dispose();
        _context.reset();
    }
    PresentationFixture(const PresentationFixture&) = delete;
    PresentationFixture& operator=(const PresentationFixture&) = delete;

    [[nodiscard]] Game::Presentation::PresentationContext& Context() const noexcept { return *_context; }
    [[nodiscard]] Engine::LocalAdNetwork& AdNetwork() noexcept { return _ads; }
    [[nodiscard]] Engine::LocalStore& Store() noexcept { return _store; }
    [[nodiscard]] Engine::WebClient& Web() noexcept { return _web; }

private:
    // Completions arrive through the world's queue, as in the game: stepping the world delivers them.
    Engine::WebClient _web;
    Engine::SpreadsheetClient _sheets{_web, ""};
    Engine::Settings _settings;
    Engine::LocalAdNetwork _ads;
    Engine::LocalStore _store;
    std::unique_ptr<Corvane::Common::CommonApplication> _application;
    std::shared_ptr<Game::Presentation::PresentationContext> _context;
};

} // namespace Testing
