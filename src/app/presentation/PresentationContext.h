#pragma once

#include "app/ModuleContext.h"

#include <memory>

class ZarezoraApplication;

namespace Corvane::Common {
class CommonApplication;
}
namespace Game::Model::Definitions {
class DefinitionsModel;
struct DefinitionsLoadedEvent;
} // namespace Game::Model::Definitions
namespace Game::Model::Player {
class PlayerModel;
}
namespace VeltApplication::Asset {
class AssetManager;
}
namespace Corvane::PopupController {
class PopupManager;
}
namespace Game::Presentation::Managers {
class GameManager;
class IAdManager;
class IronSourceAdManager;
class MusicManager;
class PaymentManager;
class SoundManager;
} // namespace Game::Presentation::Managers

namespace Game::Presentation {

// The presentation managers and the two models. This is the one place that creates them, on
// construction and in a fixed order; none is ever replaced.
//
// Every subsystem that needs a manager (audio, gameplay, popups, screens, services) includes this header
// and links only the header-only target app_presentation: the managers are forward-declared, so the
// accessors need nothing but a pointer. Construction lives with the game root (src/app/game), which links
// every subsystem; so a subsystem reaches the others' managers without a link cycle, and a component
// reaches the context through CorvaneBehavior<PresentationContext>.
class PresentationContext final : public Corvane::Common::ModuleContextOf<ZarezoraApplication> {
public:
    explicit PresentationContext(Corvane::Common::CommonApplication& application);
    ~PresentationContext() override;

    void Init() override {}
    // Called once the game scenes are loaded: registers for the definitions (once) and starts loading them.
    void PostStartInitialization();
    void Dispose() override;

    [[nodiscard]] Managers::IAdManager& AdManager() const noexcept { return *_adManager; }
    [[nodiscard]] VeltApplication::Asset::AssetManager& AssetManager() const noexcept { return *_assetManager; }
    [[nodiscard]] Corvane::PopupController::PopupManager& PopupManager() const noexcept { return *_popupManager; }
    [[nodiscard]] Managers::SoundManager& SoundManager() const noexcept { return *_soundManager; }
    [[nodiscard]] Managers::MusicManager& MusicManager() const noexcept { return *_musicManager; }
    [[nodiscard]] Managers::PaymentManager& PaymentManager() const noexcept { return *_paymentManager; }
    [[nodiscard]] Managers::GameManager& GameManager() const noexcept { return *_gameManager; }
    [[nodiscard]] Game::Model::Player::PlayerModel& PlayerModel() const noexcept { return *_playerModel; }
    [[nodiscard]] Game::Model::Definitions::DefinitionsModel& DefinitionsModel() const noexcept
    {
        return *_definitionsModel;
    }

private:
    void OnDefinitionsLoaded(Game::Model::Definitions::DefinitionsLoadedEvent evt);

    std::unique_ptr<Managers::IronSourceAdManager> _ironSourceAdManager;
    // The same manager as the interface the game sees; kept beside it because the concrete type is only
    // declared here.
    Managers::IAdManager* _adManager = nullptr;
    std::unique_ptr<VeltApplication::Asset::AssetManager> _assetManager;
    std::unique_ptr<Corvane::PopupController::PopupManager> _popupManager;
    std::unique_ptr<Managers::SoundManager> _soundManager;
    std::unique_ptr<Managers::MusicManager> _musicManager;
    std::unique_ptr<Managers::PaymentManager> _paymentManager;
    std::unique_ptr<Managers::GameManager> _gameManager;
    // The player model reads the definitions model, so that one is built (and kept) first.
    std::unique_ptr<Game::Model::Definitions::DefinitionsModel> _definitionsModel;
    std::unique_ptr<Game::Model::Player::PlayerModel> _playerModel;
};

} // namespace Game::Presentation
