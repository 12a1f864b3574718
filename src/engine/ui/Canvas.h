#pragma once

#include "engine/core/Component.h"
#include "engine/core/KeptObjectsOfType.h"
#include "engine/math/Vector2.h"
#include "engine/ui/KeptAtRevision.h"

#include <cstdint>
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
    void SetSortingOrder(int order) noexcept;
    [[nodiscard]] bool OverrideSorting() const noexcept { return _overrideSorting; }
    void SetOverrideSorting(bool value) noexcept;
    // Canvas units to screen pixels. A canvas scaler on the same object sets it every frame.
    [[nodiscard]] float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float scale) noexcept { SetLayoutValue(_scaleFactor, scale > 0.0F ? scale : 1.0F); }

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
    // Drawing and the pointer events do this; tests and code that measure the interface may too. The
    // layout runs only when something it reads changed since it last ran (see World::LayoutRevision).
    static void ForceUpdateCanvases(World& world);
    // The same, with the canvases found kept by the caller from one call to the next.
    static void ForceUpdateCanvases(World& world, KeptObjectsOfType<Canvas>& canvases);
    // The enabled canvases that start a drawing batch, in drawing order.
    [[nodiscard]] static std::vector<Canvas*> SortingCanvases(World& world);
    // The same into `sorting`, from the canvases the caller keeps found.
    static void SortingCanvases(World& world, KeptObjectsOfType<Canvas>& canvases, std::vector<Canvas*>& sorting);

private:
    // Placement, then the layout and the elements' positions when they may have changed.
    void UpdateLayout();

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0F;
    // The layout revision the layout last ran at, and the screen it was placed on then: between them
    // they hold everything placement and layout read (the scaler's settings count as layout values).
    std::uint64_t _laidOutRevision = 0;
    Vector2 _laidOutScreen;
    bool _laidOut = false;
    // Whether no enabled canvas lies above, for the hierarchy revision (enabling one changes it too).
    mutable KeptAtRevision<bool> _keptRoot;
};

} // namespace Engine
