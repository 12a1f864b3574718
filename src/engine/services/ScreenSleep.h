#pragma once

namespace Engine {

// The screen's sleep time-out. A runner is played without touching the screen for long stretches, so
// the game keeps the screen awake. The switch acts on SDL's video subsystem; before that has started,
// SDL keeps the screen awake of its own accord.
class ScreenSleep final {
public:
    ScreenSleep() = delete;

    // The screen never sleeps while the game runs.
    static void NeverSleep() noexcept;
    // Hands the time-out back to the system's setting.
    static void SystemSetting() noexcept;
    [[nodiscard]] static bool IsNeverSleep() noexcept;
};

} // namespace Engine
