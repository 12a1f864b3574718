#pragma once

#include "engine/core/Event.h"
#include "engine/core/WorldService.h"
#include "engine/math/Rect.h"

#include <optional>

namespace Engine {

// The drawing surface as the game sees it: its size in pixels (not window points, so high-density
// displays draw at full resolution), its density and the safe area that notches and rounded corners
// leave free. Positions on it follow the engine convention: pixels, origin at the lower-left corner.
//
// Whoever runs the frame loop owns the one Screen and sets it on the world it shows as a service; the
// window keeps its size current. Components reach it with GetWorld().FindService<Screen>(); systems
// that are handed a Screen& use that directly. A screen that goes before its world leaves the world's
// slot empty.
class Screen final : public WorldService {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96.0F;

    Screen() = default;
    Screen(int width, int height, float dpi = DefaultDpi) noexcept;
    ~Screen() = default;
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

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
    float _dpi = DefaultDpi;
    std::optional<Rect> _safeArea;
};

} // namespace Engine
