#include "bot/Autoplay.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Bot {

namespace {

// Keeps the bot's choices apart from the game's own draws, which the same seed also fixes.
constexpr std::uint32_t SeedSalt = 0x5eedb07U;
// More than the lanes ahead carry in the busiest stage.
constexpr std::size_t ExpectedItems = 256;

} // namespace

Autoplay::Autoplay(Engine::World& world, Engine::Input& input, bool demo)
    : _world(world)
    , _presser(input)
    , _screens(world.GetRandom().Seed() ^ SeedSalt, demo ? DemoSettleSeconds : HeadlessSettleSeconds)
{
    _items.reserve(ExpectedItems);
    Engine::Debug::Log(demo ? "Autoplay: a bot plays; press any key or click to take over" : "Autoplay: a bot plays");
}

Autoplay::~Autoplay() = default;

void Autoplay::Stop(std::string_view reason)
{
    if (!_active) {
        return;
    }
    _active = false;
    _presser.ReleaseAll();
    Engine::Debug::Log(fmt::format("Autoplay stopped: {}", reason));
}

void Autoplay::BeforeFrame()
{
    if (!_active) {
        return;
    }
    _presser.BeginFrame();
    if (_jumpPressed) {
        _view.JumpPressed(_world.GetTime().FixedTime());
        _jumpPressed = false;
    }
    if (const std::optional<ScreenPress> press = _screens.Next(_world)) {
        if (press->position ? _presser.Click(*press->position) : _presser.Press(*press->key)) {
            Engine::Debug::Log(fmt::format("Autoplay presses {}", press->what));
        }
        return;
    }
    if (_view.Read(_world, _runner, _items)) {
        Run(_planner.Decide(_runner, _items));
    }
}

void Autoplay::Run(const RunDecision& decision)
{
    // The jump first: its moment matters more than a row change's, which the next frame can make.
    if (decision.jump && _presser.Press(Engine::KeyCode::Space)) {
        _jumpPressed = true;
        return;
    }
    if (decision.targetRow > _runner.row) {
        (void)_presser.Press(Engine::KeyCode::UpArrow);
    } else if (decision.targetRow < _runner.row) {
        (void)_presser.Press(Engine::KeyCode::DownArrow);
    }
}

} // namespace Bot
