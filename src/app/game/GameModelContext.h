#pragma once

#include "app/CommandProcessor.h"
#include "app/IEvent.h"
#include "app/IGameModelContext.h"
#include "app/ModuleContext.h"

#include <memory>

class ZarezoraApplication;

namespace Game::Model {

// The model's context: it owns only a command processor, ready but idle (no command is registered).
class GameModelContext final : public Corvane::Common::ModuleContextOf<ZarezoraApplication>, public IGameModelContext {
public:
    // Declared for model code to announce its start; nothing publishes it.
    struct OnInitialized : Corvane::Common::IEvent {};

    GameModelContext();

    void Init() override {}
    void Dispose() override {}

    [[nodiscard]] Corvane::Common::EventAggregator& GetEventAggregator() override
    {
        return ModuleContext::GetEventAggregator();
    }
    [[nodiscard]] Corvane::Common::CommandProcessor<>& GetCommandProcessor() override { return *_commandProcessor; }

private:
    void InitCommands();
    void ConstructManagers();

    std::unique_ptr<Corvane::Common::CommandProcessor<GameModelContext>> _commandProcessor;
};

} // namespace Game::Model
