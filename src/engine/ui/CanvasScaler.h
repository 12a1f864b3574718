#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Picks the scale of the canvas on its object, so one layout fits every screen. Its settings are layout
// values: the canvas places itself again when one changes.
class CanvasScaler final : public Behaviour {
public:
    // Only ScaleWithScreenSize uses the reference resolution and the match settings.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    [[nodiscard]] ScaleMode UiScaleMode() const noexcept { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode) noexcept { SetLayoutValue(_scaleMode, mode); }
    // The scale for ConstantPixelSize.
    [[nodiscard]] float ScaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float scale) noexcept { SetLayoutValue(_scaleFactor, scale > 0.0F ? scale : 1.0F); }
    [[nodiscard]] Vector2 ReferenceResolution() const noexcept { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution);
    [[nodiscard]] ScreenMatchMode GetScreenMatchMode() const noexcept { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) noexcept { SetLayoutValue(_matchMode, mode); }
    // 0 matches the width, 1 the height, in between blends them (logarithmically).
    [[nodiscard]] float MatchWidthOrHeight() const noexcept { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) noexcept
    {
        SetLayoutValue(_matchWidthOrHeight, match < 0.0F ? 0.0F : (match > 1.0F ? 1.0F : match));
    }

    // Expects a screen size in pixels, positive in both directions, because the match mode takes
    // logarithms of the ratios.
    [[nodiscard]] float ComputeScaleFactor(const Vector2& screenSize) const noexcept;

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0F;
    Vector2 _referenceResolution{800.0F, 600.0F};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0F;
};

} // namespace Engine
