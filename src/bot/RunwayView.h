#pragma once

#include "bot/RunPlanner.h"

#include "engine/core/Ref.h"

#include <optional>
#include <vector>

class MoveBehaviour;
class Player;

namespace Engine {
class World;
}

namespace Bot {

// Reads the run off the scene for the planner: the runner's trigger, row, speed and jump, and the
// triggers of the items on the lanes ahead with what each is worth. It only looks; it never changes
// the scene or calls the game.
class RunwayView final {
public:
    // What touching each kind of item is worth to the bot. A hole takes all health, so it weighs more
    // than an obstacle, which takes one point.
    static constexpr float HoleWorth = -3000.0F;
    static constexpr float ObstacleWorth = -1000.0F;
    static constexpr float CoinWorth = 10.0F;
    static constexpr float GemWorth = 30.0F;
    static constexpr float HealthWorth = 40.0F;
    static constexpr float PowerUpWorth = 20.0F;
    // Items further ahead than this many seconds of running are left out.
    static constexpr float LookAhead = 2.0F;

    // Out of line: the handles' types are complete only there.
    RunwayView();
    ~RunwayView();
    RunwayView(const RunwayView&) = delete;
    RunwayView& operator=(const RunwayView&) = delete;

    // Fills `runner` and `items` when a run is under way; false (and `items` empty) otherwise.
    bool Read(Engine::World& world, RunnerState& runner, std::vector<SeenItem>& items);
    // The bot pressed jump in the frame just stepped; `physicsClock` is the world's physics clock after it.
    // A press during a jump changes nothing, so the first one counts until the runner lands.
    void JumpPressed(double physicsClock) noexcept
    {
        if (!_jumpPressedAt) {
            _jumpPressedAt = physicsClock;
        }
    }

private:
    bool FindRunner(Engine::World& world);

    Engine::Ref<MoveBehaviour> _mover;
    Engine::Ref<Player> _player;
    float _previousLift = 0.0F;
    std::optional<double> _jumpPressedAt;
    // Looking for the runner walks the whole scene; while there is none it is not done every frame.
    int _searchWait = 0;
};

} // namespace Bot
