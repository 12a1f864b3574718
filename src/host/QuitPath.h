#pragma once

#include <chrono>
#include <memory>

namespace Engine {
class AudioDevice;
class Window;
class World;
} // namespace Engine

namespace Host {

// What is left of a quit once the frame loop has ended. The player sees and hears the game end at once:
// the window (when there is one) is hidden and the sound device let go of. Only then do web requests on
// their way, such as the leaderboard post of a level just cleared, get up to `grace` to end, out of
// sight; their answers are handled as the frame loop would have.
void FinishQuit(Engine::World& world, Engine::Window* window, std::unique_ptr<Engine::AudioDevice>& audio,
    std::chrono::milliseconds grace);

} // namespace Host
