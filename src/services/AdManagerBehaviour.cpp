/*
 * Forwards the scene's start and pause callbacks to the ad manager held by the presentation
 * context.
 */
#include "services/AdManagerBehaviour.h"

#include "services/IAdManager.h"

namespace Game::Behaviour {

void AdManagerBehaviour::Start() { Context().AdManager().Init(); }

void AdManagerBehaviour::OnApplicationPause(bool pauseStatus) { Context().AdManager().OnApplicationPause(pauseStatus); }

} // namespace Game::Behaviour
