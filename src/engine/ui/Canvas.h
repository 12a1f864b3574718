#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

class RectTransform;
class World;

// The root of an interface drawn over the screen. A root canvas covers the whole screen: its rectangle
// is the screen size divided by the scale factor, scaled back up, so elements are laid out in
// reference units while world coordinates under it are screen pixels (origin lower-left).
//
// Canvases draw in the order of their sorting order (then the order they are found in), each one's
// elements in hierarchy order, later siblings on top. A canvas nested in another draws with its parent
// unless it overrides the sorting.
class Canvas final : public Behaviour {
public:
    // Sprites are drawn at this many pixels per unit of the canvas.
    static constexpr float ReferencePixelsPerUnit = 100.0F;

    Canvas() = default;
    Canvas(const Canvas&) = default;

    void Awake() override;
    // Graphics made after the canvas woke still get the interface pass before they draw.
    void LateUpdate() override;

    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    [[nodiscard]] bool OverrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value) noexcept { _overrideSorting = value; }
    // Canvas units to screen pixels. A canvas scaler on the same object sets it every frame.
    [[nodiscard]] float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float scale) noexcept { _scaleFactor = scale > 0.0F ? scale : 1.0F; }

    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Canvas& RootCanvas();
    // Where this canvas's elements go in the drawing order: the root canvas or the nearest one that
    // overrides the sorting.
    [[nodiscard]] Canvas& SortingCanvas();
    [[nodiscard]] RectTransform& GetRectTransform() const;

    // The screen this canvas covers, in pixels; the default screen size when none is bound.
    [[nodiscard]] Vector2 ScreenSize() const;
    // Takes the scale from a scaler and covers the screen (root canvases only).
    void UpdateRootPlacement();

    // Brings every canvas of the world up to date: placement, layout, and every element's position.
    // Drawing and the pointer events do this; tests and code that measure the interface may too.
    static void ForceUpdateCanvases(World& world);
    // The same, finding the canvases into storage the caller keeps.
    static void ForceUpdateCanvases(World& world, std::vector<Canvas*>& canvases);
    // The enabled canvases that start a drawing batch, in drawing order.
    [[nodiscard]] static std::vector<Canvas*> SortingCanvases(World& world);
    static void SortingCanvases(World& world, std::vector<Canvas*>& canvases);

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0F;
};

} // namespace Engine
