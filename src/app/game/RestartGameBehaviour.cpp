/*
 * Splits a restart over two callbacks: Awake destroys the old application's root object, and the
 * later Start requests the scene that builds the next one.
 */
#include "app/game/RestartGameBehaviour.h"

#include "app/game/SceneNames.h"
#include "app/game/ZarezoraApplication.h"
#include "engine/core/World.h"

namespace Corvane::Common {

void RestartGameBehaviour::Awake()
{
    ZarezoraApplication* application = Context().GetCommonApplication();
    // With no application or root there is nothing to destroy, and Start still loads the scene.
    if (application != nullptr && application->Root() != nullptr) {
        GetWorld().Destroy(*application->Root());
    }
}

void RestartGameBehaviour::Start() { GetWorld().LoadSceneAsync(SceneNames::AppScene, Engine::LoadSceneMode::Single); }

} // namespace Corvane::Common
