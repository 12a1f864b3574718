#pragma once

#include "app/IUpdateContext.h"
#include "app/ModuleContext.h"

class ZarezoraApplication;

namespace Game::Model {
class GameModelContext;
}

namespace VeltApplication::Networking {

class MainContext final : public Corvane::Common::ModuleContextOf<ZarezoraApplication>,
                          public Corvane::Common::IUpdateContext {
public:
    // Sets the stack-trace mode of information lines from the environment, keeps the screen awake and
    // looks up the game model context, which must have been added before.
    void Init() override;
    void Dispose() override {}
    void TickUpdate() override {}

    void PostStartInitialization();
    void Finish();
    // Completed at once; nothing calls it.
    [[nodiscard]] bool StartGame() { return true; }

    [[nodiscard]] Game::Model::GameModelContext* GameModel() const noexcept { return _gameModelContext; }

private:
    Game::Model::GameModelContext* _gameModelContext = nullptr;
    bool _forceDeviceId = false;
};

} // namespace VeltApplication::Networking
