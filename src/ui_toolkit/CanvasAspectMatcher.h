#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Utils {

// On a canvas with a scaler that scales with the screen: a screen wider than the reference layout
// matches its height, a narrower (or equal) one its width, so the layout fits whole on tall phones and
// wide windows alike. It decides when it is created and again whenever the screen changes size (a
// window resized, a phone turned).
class CanvasAspectMatcher final : public Engine::Behaviour {
public:
    CanvasAspectMatcher() = default;
    CanvasAspectMatcher(const CanvasAspectMatcher&) = default;

    // 1 (match height) when the screen is wider than the reference, else 0 (match width).
    [[nodiscard]] static float MatchFor(const Engine::Vector2& screenSize, const Engine::Vector2& referenceResolution);

    void Awake() override { Match(); }
    void Update() override;

private:
    [[nodiscard]] Engine::Vector2 ScreenSize() const;
    void Match();

    Engine::Vector2 _matchedScreen;
};

} // namespace Utils
