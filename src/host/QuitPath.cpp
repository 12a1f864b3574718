/*
 * Ends a run in a fixed order: window hidden, audio device destroyed, then a limited wait for
 * pending web requests, which is skipped when there are none.
 */
#include "host/QuitPath.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <string>

namespace Host {

void FinishQuit(Engine::World& world, Engine::Window* window, std::unique_ptr<Engine::AudioDevice>& audio,
    std::chrono::milliseconds grace)
{
    if (window != nullptr && window->Handle() != nullptr) {
        SDL_HideWindow(window->Handle());
    }
    // The device takes itself out of the world's services as it goes.
    audio.reset();

    auto* web = world.FindService<Engine::WebClient>();
    if (web == nullptr || web->PendingCount() == 0) {
        return;
    }
    Engine::Debug::Log("Waiting up to " + std::to_string(grace.count()) + " ms for "
        + std::to_string(web->PendingCount()) + " web request(s) to end");
    web->WaitForPending(grace);
    // No further frame will empty the queue, so whatever the requests left for the main thread
    // runs here.
    world.GetMainThreadQueue().Drain();
}

} // namespace Host
