/*
 * Works out how many screen pixels one canvas unit takes, either as a fixed scale or from how the
 * screen compares with a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void CanvasScaler::SetReferenceResolution(const Vector2& resolution)
{
    // Written as negated comparisons so that NaN is refused along with zero and negatives; the
    // ratios below divide by both sides.
    if (!(resolution.x > 0.0F) || !(resolution.y > 0.0F)) {
        throw std::invalid_argument("A canvas scaler's reference resolution must be positive in both directions");
    }
    SetLayoutValue(_referenceResolution, resolution);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const noexcept
{
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    const float widthRatio = screenSize.x / _referenceResolution.x;
    const float heightRatio = screenSize.y / _referenceResolution.y;
    switch (_matchMode) {
    case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        // Blending in log space makes a half-way match treat doubling one side like halving the other.
        const float logWidth = std::log2(widthRatio);
        const float logHeight = std::log2(heightRatio);
        // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and give scale 1.
        return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
    }
    }
}

} // namespace Engine
