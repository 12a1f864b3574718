#pragma once

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

#include <optional>

namespace Engine {

class World;

// The drawing surface as the game sees it: its size in pixels (not window points, so high-density
// displays draw at full resolution), its density and the safe area that notches and rounded corners
// leave free. Positions on it follow the engine convention: pixels, origin at the lower-left corner.
//
// Whoever runs the frame loop owns the one Screen and binds it to the world it shows; the window keeps
// its size current. Components reach it through their world with Screen::Of(GetWorld()); systems that
// are handed a Screen& use that directly.
class Screen final {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96.0F;

    Screen() = default;
    Screen(int width, int height, float dpi = DefaultDpi) noexcept;
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] float Dpi() const noexcept { return _dpi; }
    // The whole screen unless a safe area has been set (by the platform, or by a test).
    [[nodiscard]] Rect SafeArea() const noexcept;

    // Sizes below one pixel are raised to one, so divisions by the screen size stay finite.
    void SetSize(int width, int height);
    void SetDpi(float dpi) noexcept;
    void SetSafeArea(const Rect& area) noexcept { _safeArea = area; }
    void ClearSafeArea() noexcept { _safeArea.reset(); }

    // Raised after SetSize changed the size, with the new width and height.
    Event<int, int> Resized;

    // A world has at most one screen; binding another replaces it. The binding ends with the screen
    // or with Unbind.
    void Bind(const World& world);
    void Unbind() noexcept;
    [[nodiscard]] static Screen* Of(const World& world) noexcept;

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
    float _dpi = DefaultDpi;
    std::optional<Rect> _safeArea;
    const World* _world = nullptr;
};

} // namespace Engine
