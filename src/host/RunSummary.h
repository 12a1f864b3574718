#pragma once

#include "engine/core/Connection.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {
class World;
}

namespace Host {

// The figures of a run for its last line: frames, levels cleared, deaths and the cost of a frame.
// Frames before the game's data have loaded carry the start-up's work, so the frame cost is given for
// the frames after it, beside the time the data start took; a run that ends before the data are in
// says so, and its frame cost is one of start-up frames only.
class RunSummary final {
public:
    using Clock = std::chrono::steady_clock;

    explicit RunSummary(Clock::time_point start) : _start(start) {}

    // After each frame, with the time the frame took.
    void AddFrame(Engine::World& world, Clock::duration frameTime);
    // The time the bot took to choose its presses before a frame; not part of the frame's cost.
    void AddBotTime(Clock::duration botTime) noexcept
    {
        _botTime += botTime;
        _botPlayed = true;
    }
    // Counted by the game's screens: a success screen is a level cleared, a failed screen a death.
    void LevelCleared() noexcept { ++_levels; }
    void Died() noexcept { ++_deaths; }

    [[nodiscard]] std::string Line() const;
    [[nodiscard]] std::int64_t Frames() const noexcept { return _frames; }

private:
    void Connect(Engine::World& world);
    // The data are in as of frame `frame`.
    void DataStarted(std::int64_t frame);

    Clock::time_point _start;
    std::int64_t _frames = 0;
    std::int64_t _levels = 0;
    std::int64_t _deaths = 0;
    Clock::duration _allFrames{};
    Clock::duration _framesAfterStart{};
    Clock::duration _botTime{};
    bool _botPlayed = false;
    std::int64_t _dataStartFrame = -1;
    Clock::duration _dataStartTime{};
    bool _connected = false;
    Engine::Connection _definitionsLoaded;
    Engine::Connection _popupOpened;
};

} // namespace Host
