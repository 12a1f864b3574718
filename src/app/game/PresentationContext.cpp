#include "app/presentation/PresentationContext.h"

#include "app/CommonApplication.h"
#include "audio/AssetManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalStore.h"
#include "engine/services/Settings.h"
#include "engine/services/SpreadsheetClient.h"
#include "gameplay/GameManager.h"
#include "player/PlayerModel.h"
#include "popups/PopupManager.h"
#include "screens/AudioSwitches.h"
#include "screens/SaveFailureNotice.h"
#include "screens/ScreenLinks.h"
#include "services/IronSourceAdManager.h"
#include "services/PaymentManager.h"

namespace Game::Presentation {

namespace {
using Game::Model::Definitions::DefinitionsLoadedEvent;
}

PresentationContext::PresentationContext(Corvane::Common::CommonApplication& application)
{
    Engine::World& world = application.GetWorld();
    const auto& settings = world.GetService<Engine::Settings>();
    _ironSourceAdManager = std::make_unique<Managers::IronSourceAdManager>(this,
        world.GetService<Engine::LocalAdNetwork>(), settings.AdAppKey, settings.Development);
    _adManager = _ironSourceAdManager.get();
    auto& resources = world.GetService<Engine::ResourceStore>();
    _assetManager = std::make_unique<VeltApplication::Asset::AssetManager>(resources);
    // Becomes the active popup manager, and takes over the scene's popup parent if one registered first.
    _popupManager = std::make_unique<Corvane::PopupController::PopupManager>();
    _soundManager = std::make_unique<Managers::SoundManager>(*_assetManager);
    _musicManager = std::make_unique<Managers::MusicManager>();
    // Its construction starts the store's initialisation, which answers in a later frame.
    _paymentManager = std::make_unique<Managers::PaymentManager>(*this, world.GetService<Engine::LocalStore>());
    Screens::ScreenLinks::ConnectPurchasePopups(*this);
    Screens::SaveFailureNotice::Connect(*this);
    _gameManager = std::make_unique<Managers::GameManager>(*this, world.GetRandom());
    // The player model takes the definitions model by reference, so that one is built first. Neither
    // constructor does more than set itself up, so this cannot be told apart from building the player
    // model first.
    _definitionsModel = std::make_unique<Game::Model::Definitions::DefinitionsModel>(*this, resources,
        world.GetService<Engine::SpreadsheetClient>());
    _playerModel = std::make_unique<Game::Model::Player::PlayerModel>(*this, *_definitionsModel, world.GetRandom());
}

PresentationContext::~PresentationContext() = default;

void PresentationContext::PostStartInitialization()
{
    GetEventAggregator().RegisterOnce<DefinitionsLoadedEvent>(
        Corvane::Common::EventHandler<DefinitionsLoadedEvent>::Bind<&PresentationContext::OnDefinitionsLoaded>(this),
        Corvane::Common::HandlerPriority::Normal);
    _definitionsModel->Init();
}

void PresentationContext::OnDefinitionsLoaded(DefinitionsLoadedEvent /*evt*/)
{
    _playerModel->Init();
    // The player's music and sound switches are heard from the start.
    Screens::AudioSwitches::ApplyStored(*this);
}

void PresentationContext::Dispose()
{
    // Shutting down is no time to fail: the popup parent may already be gone with its scene, and nothing
    // could act on the error. This is the one place that swallows errors.
    try {
        _popupManager->CloseAll();
    } catch (...) { // NOLINT(bugprone-empty-catch)
    }
    try {
        _ironSourceAdManager->Dispose();
    } catch (...) { // NOLINT(bugprone-empty-catch)
    }
}

} // namespace Game::Presentation
