/*
 * Assembles the application inside its constructor and requests the restart scene on demand. Init
 * works in dependency order: configuration, contexts, popup injection, then the state manager,
 * which is handed two of those contexts.
 */
#include "app/game/ZarezoraApplication.h"

#include "app/game/AppStateManager.h"
#include "app/game/GameModelContext.h"
#include "app/game/MainContext.h"
#include "app/game/SceneNames.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "screens/GamePopupBehaviour.h"

ZarezoraApplication::ZarezoraApplication(Engine::World& world) : CommonApplication(world) { Init(); }

// Defaulted here because the header only forward-declares AppStateManager, and unique_ptr needs
// the complete type to delete it.
ZarezoraApplication::~ZarezoraApplication() = default;

void ZarezoraApplication::Init()
{
    _appConfig = std::make_unique<ApplicationNamespace::AppConfig>(GetWorld().GetService<Engine::ResourceStore>());
    // Must precede MainContext, whose Init looks this context up.
    AddContext<Game::Model::GameModelContext>();
    auto& mainContext = AddContext<VeltApplication::Networking::MainContext>();
    auto& presentationContext = AddContext<Game::Presentation::PresentationContext>();
    Game::Behaviour::UI::GamePopupBehaviour<Game::Presentation::PresentationContext>::Inject(
        ShareContext<Game::Presentation::PresentationContext>());
    _appStateManager = std::make_unique<ApplicationNamespace::AppStateManager>(GetWorld(), mainContext,
        presentationContext);
}

void ZarezoraApplication::Restart()
{
    // Only requests the load; the old root is destroyed later, by RestartGameBehaviour in that
    // scene.
    GetWorld().LoadSceneAsync(SceneNames::GameRestarter, Engine::LoadSceneMode::Single);
}
