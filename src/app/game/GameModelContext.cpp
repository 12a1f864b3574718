/*
 * Creates the command processor during construction and binds it to this context, so
 * GetCommandProcessor can dereference its pointer as soon as the constructor returns.
 */
#include "app/game/GameModelContext.h"

#include "logging/Log.h"

namespace Game::Model {

GameModelContext::GameModelContext()
{
    InitCommands();
    ConstructManagers();
}

void GameModelContext::InitCommands()
{
    _commandProcessor = std::make_unique<Corvane::Common::CommandProcessor<GameModelContext>>(*this);
}

void GameModelContext::ConstructManagers()
{
    Corvane::Libraries::Logging::Log::Debug("Model Managers have been constructed");
}

} // namespace Game::Model
