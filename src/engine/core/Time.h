#pragma once

#include <cstdint>

namespace Engine {

// The world's clocks, read by components. Scaled time follows TimeScale; fixed time advances in steps
// of FixedDeltaTime as the fixed updates run.
class Time final {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02F;
    // A frame longer than this (a debugger pause, a stalled disk) is cut so the game does not jump.
    static constexpr float MaximumDeltaTime = 1.0F / 3.0F;

    [[nodiscard]] float DeltaTime() const noexcept { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    [[nodiscard]] float UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    [[nodiscard]] double TimeSinceStart() const noexcept { return _time; }
    [[nodiscard]] float TimeF() const noexcept { return static_cast<float>(_time); }
    [[nodiscard]] double UnscaledTime() const noexcept { return _unscaledTime; }
    [[nodiscard]] double FixedTime() const noexcept { return _fixedTime; }
    [[nodiscard]] float FixedDeltaTime() const noexcept { return _fixedDeltaTime; }
    [[nodiscard]] std::int64_t FrameCount() const noexcept { return _frameCount; }
    [[nodiscard]] float TimeScale() const noexcept { return _timeScale; }
    [[nodiscard]] bool InFixedTimeStep() const noexcept { return _inFixedStep; }

    void SetTimeScale(float scale) noexcept { _timeScale = scale < 0.0F ? 0.0F : scale; }

private:
    friend class World;

    float _deltaTime = 0.0F;
    float _unscaledDeltaTime = 0.0F;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0F;
    bool _inFixedStep = false;
};

} // namespace Engine
