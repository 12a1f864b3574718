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

namespace Game::Presentation {

// The presentation managers and the two models. This is the one place that creates them, on
// construction and in a fixed order; none is ever replaced.
class PresentationContext final : public Corvane::Common::ModuleContextOf<ZarezoraApplication> {
public:
    explicit PresentationContext(Corvane::Common::CommonApplication& application);
    ~PresentationContext() override;

    void Init() override {}
    // Called once the game scenes are loaded: registers for the definitions (once) and starts loading them.
    void PostStartInitialization();
    void Dispose() override;

    [[nodiscard]] Game::Model::Player::PlayerModel& PlayerModel() const noexcept { return *_playerModel; }
    [[nodiscard]] Game::Model::Definitions::DefinitionsModel& DefinitionsModel() const noexcept { return *_definitionsModel; }

private:
    void OnDefinitionsLoaded(Game::Model::Definitions::DefinitionsLoadedEvent evt);

    Corvane::Common::CommonApplication* _application;
    // The player model reads the definitions model, so that one is built (and kept) first.
    std::unique_ptr<Game::Model::Definitions::DefinitionsModel> _definitionsModel;
    std::unique_ptr<Game::Model::Player::PlayerModel> _playerModel;
};

} // namespace Game::Presentation
