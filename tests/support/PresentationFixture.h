#pragma once

#include "app/CommonApplication.h"
#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/SpreadsheetClient.h"

#include <memory>

namespace Testing {

// The real presentation context, built over a world of the test's own and published in the components'
// context slot, so that a subsystem's components are tested against the managers the game gives them.
// Tests that use it link app_game. The services outlive the world's use of them; the context is disposed
// and let go before them.
class PresentationFixture final {
public:
    PresentationFixture(Engine::World& world, Engine::ResourceStore& resources)
    {
        world.SetService(&resources);
        world.SetService(&_sheets);
        _application = std::make_unique<Corvane::Common::CommonApplication>(world);
        _context = std::make_shared<Game::Presentation::PresentationContext>(*_application);
        Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext>::Inject(_context);
    }
    ~PresentationFixture()
    {
        _context->Dispose();
        _context.reset();
    }
    PresentationFixture(const PresentationFixture&) = delete;
    PresentationFixture& operator=(const PresentationFixture&) = delete;

    [[nodiscard]] Game::Presentation::PresentationContext& Context() const noexcept { return *_context; }

private:
    Engine::MainThreadQueue _queue;
    Engine::WebClient _web{_queue};
    Engine::SpreadsheetClient _sheets{_web, ""};
    std::unique_ptr<Corvane::Common::CommonApplication> _application;
    std::shared_ptr<Game::Presentation::PresentationContext> _context;
};

} // namespace Testing
