#pragma once

#include "bot/Presser.h"
#include "bot/RunPlanner.h"
#include "bot/RunwayView.h"
#include "bot/ScreenPilot.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class Input;
class World;
} // namespace Engine

namespace Bot {

// A bot that plays the game through the input queue, as a player at the keys and the screen would: it
// runs the levels (rows and jumps from what lies on the lanes ahead) and works the screens between
// them. Its random choices come from the world's seed, so a headless run with a seed plays the same
// game each time. In a window it is a demonstration: it waits longer on each screen, and a person's
// key or click ends it and hands the game over.
class Autoplay final {
public:
    // How long a screen is up before the bot presses a button: headless briefly, in a window long
    // enough for a watcher to read it.
    static constexpr double HeadlessSettleSeconds = 0.4;
    static constexpr double DemoSettleSeconds = 1.5;

    Autoplay(Engine::World& world, Engine::Input& input, bool demo);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Reads the world as the last frame left it and queues this frame's presses; before each frame.
    void BeforeFrame();
    // Hands the game back: lets go of everything and presses nothing more.
    void Stop(std::string_view reason);
    [[nodiscard]] bool Active() const noexcept { return _active; }

private:
    void Run(const RunDecision& decision);

    Engine::World& _world;
    Presser _presser;
    RunwayView _view;
    RunPlanner _planner;
    ScreenPilot _screens;
    RunnerState _runner;
    std::vector<SeenItem> _items;
    bool _jumpPressed = false;
    bool _active = true;
};

} // namespace Bot
