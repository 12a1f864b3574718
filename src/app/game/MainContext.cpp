/*
 * Applies the environment's log level to the engine's default logger, keeps the screen awake and
 * caches a non-owning pointer to the game model, all in Init, which needs the application's
 * configuration to exist already.
 */
#include "app/game/MainContext.h"

#include "app/game/GameModelContext.h"
#include "app/game/ZarezoraApplication.h"
#include "engine/core/Debug.h"
#include "engine/services/ScreenSleep.h"

namespace VeltApplication::Networking {

void MainContext::Init()
{
    (void)_forceDeviceId;
    const auto logging = GetCommonApplication()->AppConfig().GetCurrentEnv().Logging;
    // Level 2 gives information lines no stack trace, while level 3 gives script-only traces.
    Engine::Debug::DefaultLogger().SetStackTraceLogType(Engine::LogType::Log,
        static_cast<int>(logging) > 2 ? Engine::StackTraceLogType::ScriptOnly : Engine::StackTraceLogType::None);
    Engine::ScreenSleep::NeverSleep();
    _gameModelContext = &GetCommonApplication()->GetContext<Game::Model::GameModelContext>();
}

void MainContext::PostStartInitialization() { Engine::Debug::Log("Init PostStartInitialization"); }

void MainContext::Finish() { Engine::Debug::Log("Finished!"); }

} // namespace VeltApplication::Networking
